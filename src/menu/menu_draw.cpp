#include "menu_draw.h"

#include <cmath>

#include "../catalogue/catalogue.h"
#include "../runtime/screen.h"
#include "menu_input.h"
#include "menu_keys.h"
#include "menu_names.h"

namespace {

// The layout as drawn on a 16:9 screen.
const float BarX = 0.8f;
const float BarWidth = 0.18f;
const float BarHeight = 0.038f;
const float NameX = 0.72f;
const float RowPitch = 0.042f;
const float RowsTop = 0.14f;
const float WholeNameBelowPageLine = 0.032f;

// Across the screen a rectangle and a text are placed in screen widths, while a text's size
// follows the height. On a screen of another shape the lengths across are scaled by 16:9 over its
// ratio and measured from the right edge, so that the menu keeps its size in pixels, its names on
// their bars, and its place at the right.
const float LayoutRatio = 16.0f / 9.0f;
// Near enough to draw the layout as it stands: the game's 16:9 modes, 1366 x 768 among them.
const float LayoutRatioTolerance = 0.01f;

struct Across {
    float barX, barWidth, nameX;
    float Left() const { return barX - barWidth / 2; }
    float Right() const { return barX + barWidth / 2; }
    // A name's room on its bar: from its x to the bar's right edge, less the margin it keeps from
    // the bar's left edge.
    float NameRoom() const { return Right() - (nameX - Left()) - nameX; }
};

Across AcrossFor(float ratio) {
    // 0 until the menu first opens: that, like any ratio no screen has, draws the layout as it stands.
    if (!std::isfinite(ratio) || ratio <= 0.0f || std::fabs(ratio - LayoutRatio) < LayoutRatioTolerance) {
        return {BarX, BarWidth, NameX};
    }
    const float scale = LayoutRatio / ratio;
    return {1.0f - (1.0f - BarX) * scale, BarWidth * scale, 1.0f - (1.0f - NameX) * scale};
}

struct Colour {
    std::int32_t r, g, b, a;
};

const Colour HeaderColour = {232, 57, 14, 240};
const Colour RowColour = {15, 15, 15, 220};
const Colour PatchHighlight = {46, 204, 113, 180};
const Colour ModelHighlight = {232, 57, 14, 180};
const Colour White = {255, 255, 255, 255};
const Colour PageLineColour = {180, 180, 180, 255};
const Colour KeyHintColour = {140, 140, 140, 200};

void DrawBar(const Across& across, float y, const Colour& c) {
    DrawRectangle(across.barX, y, across.barWidth, BarHeight, c.r, c.g, c.b, c.a);
}

void DrawText(const char* text, float x, float y, float scale, const Colour& c, std::int32_t font, bool centred) {
    DrawScreenText(text, x, y, scale, c.r, c.g, c.b, c.a, font, centred);
}

// The additions are done in this order in single precision; the last bit of each position
// depends on it.
float RowsBase(std::int32_t rows) { return static_cast<float>(rows) * RowPitch + RowsTop; }

float PageLineY(std::int32_t rows) { return RowsBase(rows) + 0.028f; }

// The selected name that its bar shows shortened, whole beneath the page line, within the bars'
// width on as many lines as it takes.
void DrawWholeName(const Across& across, std::int32_t rows, std::int32_t selected) {
    const float y = PageLineY(rows) + WholeNameBelowPageLine;
    const TextWrap withinTheBars = {across.Left(), across.Right()};
    DrawScreenText(SkinAt(selected).name.c_str(), across.nameX, y, NameScale, White.r, White.g, White.b, White.a, NameFont,
                   false, &withinTheBars);
}

}  // namespace

void DrawMenu() {
    if (!Menu.menuOpen) return;
    const std::int32_t count = SkinCount();
    if (count == 0) return;

    const std::int32_t first = Menu.pageIndex * PageSize;
    const std::int32_t last = count < first + PageSize ? count : first + PageSize;
    const std::int32_t rows = last - first;

    const Across across = AcrossFor(Menu.aspectRatio);
    KeepNamesFor(count, Menu.aspectRatio);
    DrawBar(across, 0.13f, HeaderColour);
    DrawText("Pellucan Orvisten", across.barX, 0.118f, 0.38f, White, 1, true);

    const float room = across.NameRoom();
    for (std::int32_t i = first; i < last; ++i) {
        const float rowY = RowsBase(i - first) + 0.018f;
        const SkinEntry& entry = SkinAt(i);
        DrawBar(across, rowY + 0.021f, RowColour);
        if (i == Menu.selectedIndex) DrawBar(across, rowY + 0.021f, entry.isPatch ? PatchHighlight : ModelHighlight);
        char shortened[ShortenedNameSize];
        DrawText(NameOnBar(entry.name, i, room, shortened), across.nameX, rowY + 0.008f, NameScale, White, NameFont, false);
    }

    char pageLine[FormattedLineSize];
    FormatLine(pageLine, "Page %d/%d  |  %d items", Menu.pageIndex + 1, PageCount(count), count);
    DrawText(pageLine, across.barX, PageLineY(rows), 0.26f, PageLineColour, 0, true);
    DrawText(KeyHint.text, across.barX, 0.94f, 0.24f, KeyHintColour, 0, true);
    const std::int32_t selected = Menu.selectedIndex;
    if (selected >= first && selected < last && NameShortened(selected)) DrawWholeName(across, rows, selected);
}
