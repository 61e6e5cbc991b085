#include "menu_draw.h"

#include "../catalogue/catalogue.h"
#include "../runtime/screen.h"
#include "menu_input.h"
#include "menu_keys.h"

namespace {

const float BarX = 0.8f;
const float BarWidth = 0.18f;
const float BarHeight = 0.038f;
const float RowPitch = 0.042f;
const float RowsTop = 0.14f;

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

void DrawBar(float y, const Colour& c) { DrawRectangle(BarX, y, BarWidth, BarHeight, c.r, c.g, c.b, c.a); }

void DrawText(const char* text, float x, float y, float scale, const Colour& c, std::int32_t font, bool centred) {
    DrawScreenText(text, x, y, scale, c.r, c.g, c.b, c.a, font, centred);
}

// The additions are done in this order in single precision; the last bit of each position
// depends on it.
float RowsBase(std::int32_t rows) { return static_cast<float>(rows) * RowPitch + RowsTop; }

}  // namespace

void DrawMenu() {
    if (!Menu.menuOpen) return;
    const std::int32_t count = SkinCount();
    if (count == 0) return;

    const std::int32_t first = Menu.pageIndex * PageSize;
    const std::int32_t last = count < first + PageSize ? count : first + PageSize;
    const std::int32_t rows = last - first;

    DrawBar(0.13f, HeaderColour);
    DrawText("Pellucan Orvisten", BarX, 0.118f, 0.38f, White, 1, true);

    for (std::int32_t i = first; i < last; ++i) {
        const float rowY = RowsBase(i - first) + 0.018f;
        const SkinEntry& entry = SkinAt(i);
        DrawBar(rowY + 0.021f, RowColour);
        if (i == Menu.selectedIndex) DrawBar(rowY + 0.021f, entry.isPatch ? PatchHighlight : ModelHighlight);
        DrawText(entry.name.c_str(), 0.72f, rowY + 0.008f, 0.3f, White, 0, false);
    }

    char pageLine[FormattedLineSize];
    FormatLine(pageLine, "Page %d/%d  |  %d items", Menu.pageIndex + 1, PageCount(count), count);
    DrawText(pageLine, BarX, RowsBase(rows) + 0.028f, 0.26f, PageLineColour, 0, true);
    DrawText(KeyHint.text, BarX, 0.94f, 0.24f, KeyHintColour, 0, true);
}
