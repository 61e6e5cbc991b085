#include "menu_names.h"

#include <cmath>
#include <cstring>

#include "../catalogue/catalogue.h"
#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "../runtime/text_components.h"

KeptNames MenuNames;

namespace {

const char Ellipsis[] = "...";
constexpr std::size_t EllipsisBytes = sizeof Ellipsis - 1;
constexpr std::size_t ShortenedMost = ShortenedNameSize - 1 - EllipsisBytes;  // bytes of the name

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether the text takes no more than the room, as the game measures it. A measure that is no
// number tells nothing, and nothing is shortened on it.
bool Fits(const char* text, float room) {
    const float width = MeasureScreenText(text, NameScale, NameFont);
    return !(width > room) || !std::isfinite(width);
}

// The most of the name that fits with "..." after it: a binary search over the places where it can
// be cut, on a character's first byte and where the ~ before it pair up (outside a code). None at
// all, "..." alone, is the last resort and is not measured.
std::int32_t FittingBytes(const std::string& name, float room) {
    if (Fits(name.c_str(), room)) return static_cast<std::int32_t>(name.size());
    std::uint8_t cuts[ShortenedMost + 1];
    int count = 0;
    cuts[count++] = 0;
    int tildes = name[0] == '~' ? 1 : 0;
    for (std::size_t at = 1; at <= ShortenedMost && at < name.size(); ++at) {
        if (tildes % 2 == 0 && CharacterStart(name.c_str(), at) == at) cuts[count++] = static_cast<std::uint8_t>(at);
        if (name[at] == '~') ++tildes;
    }
    char candidate[ShortenedNameSize];
    int low = 0, high = count - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (Fits(ShortenedName(name, cuts[middle], candidate), room)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return cuts[low];
}

// A frame that opens the menu on a new shape has just asked the game for it; any later frame may
// find the screen changed through the game's own settings, and a name measured there would be
// kept for a shape it was not measured on.
bool OnTheMenusScreen() {
    if (MenuNames.screen == KeptNames::Unasked) {
        MenuNames.screen = SameBits(GET_ASPECT_RATIO(false), MenuNames.layoutRatio) ? KeptNames::SameScreen
                                                                                  : KeptNames::OtherScreen;
    }
    return MenuNames.screen == KeptNames::SameScreen;
}

}  // namespace

void KeepNamesFor(std::int32_t count, float layoutRatio) {
    const bool newShape = !SameBits(layoutRatio, MenuNames.layoutRatio);
    if (newShape || MenuNames.catalogueBuild != SkinCatalogueBuilds ||
        MenuNames.shown.size() != static_cast<std::size_t>(count)) {
        MenuNames.shown.assign(static_cast<std::size_t>(count), Unmeasured);
        MenuNames.catalogueBuild = SkinCatalogueBuilds;
        MenuNames.layoutRatio = layoutRatio;
    }
    MenuNames.screen = newShape ? KeptNames::SameScreen : KeptNames::Unasked;
}

const char* ShortenedName(const std::string& name, std::int32_t bytes, char (&shortened)[ShortenedNameSize]) {
    std::memcpy(shortened, name.data(), static_cast<std::size_t>(bytes));
    std::memcpy(shortened + bytes, Ellipsis, sizeof Ellipsis);
    return shortened;
}

const char* MeasureNameOnBar(std::int32_t row, float room, char (&shortened)[ShortenedNameSize]) {
    const std::string& name = SkinAt(row).name;
    std::int32_t& shown = MenuNames.shown[static_cast<std::size_t>(row)];
    if (name.empty() || !OnTheMenusScreen()) return name.c_str();
    shown = FittingBytes(name, room);
    return static_cast<std::size_t>(shown) == name.size() ? name.c_str() : ShortenedName(name, shown, shortened);
}

bool NameShortened(std::int32_t row) {
    const std::int32_t shown = MenuNames.shown[static_cast<std::size_t>(row)];
    return shown != Unmeasured && static_cast<std::size_t>(shown) != SkinAt(row).name.size();
}
