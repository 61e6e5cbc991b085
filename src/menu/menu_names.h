#pragma once
// Each row's name as it fits its bar. The game measures a name as it would draw it; one wider than
// the room on its bar is drawn shortened, on a character and outside a ~ code, ending in "...".
// How much of each name fits is measured once for a screen shape, as its row first shows, and kept.
#include <cstdint>
#include <string>
#include <vector>

// How a row's name is drawn, and measured.
constexpr float NameScale = 0.3f;
constexpr std::int32_t NameFont = 0;

// A shortened name goes to the game whole in one text component, "..." and its NUL included.
constexpr int ShortenedNameSize = 100;

constexpr std::int32_t Unmeasured = -1;

// What fits of each name, for the catalogue and the screen shape it was measured for.
struct KeptNames {
    // By row: the bytes of the name drawn before "...", or all of them when it fits whole.
    std::vector<std::int32_t> shown;
    std::uint32_t catalogueBuild;  // SkinCatalogueBuilds as they were measured
    float layoutRatio;             // the screen's ratio that the menu opened on
    // Whether the game's screen is, in this frame, the one the menu opened on: known in the frame
    // that opened it on a new shape, asked of the game in another only when a name is to be measured.
    enum { Unasked, SameScreen, OtherScreen } screen;
};

extern KeptNames MenuNames;

// Called first in every frame that draws the menu. Forgets what was kept when the catalogue or the
// screen shape changed: memory for the lengths is taken only then, as the menu opens or after a
// build, never in a steady frame.
void KeepNamesFor(std::int32_t count, float layoutRatio);

// The name's first `bytes` and "..." in `shortened`.
const char* ShortenedName(const std::string& name, std::int32_t bytes, char (&shortened)[ShortenedNameSize]);
// NameOnBar for a name not yet measured: measured against `room`, the screen widths it may take,
// unless the game's screen has changed since the menu opened (then drawn whole, and kept unmeasured).
const char* MeasureNameOnBar(std::int32_t row, float room, char (&shortened)[ShortenedNameSize]);

// The text to draw on the bar of the row with this name: the name itself, or its shortened form
// made in `shortened`. Inline: a steady frame finds every name of its page measured.
inline const char* NameOnBar(const std::string& name, std::int32_t row, float room,
                             char (&shortened)[ShortenedNameSize]) {
    const std::int32_t shown = MenuNames.shown[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(shown) == name.size()) return name.c_str();
    if (shown == Unmeasured) return MeasureNameOnBar(row, room, shortened);
    return ShortenedName(name, shown, shortened);
}

// Whether the row's name is drawn shortened on its bar, as NameOnBar found.
bool NameShortened(std::int32_t row);
