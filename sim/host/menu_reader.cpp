#include "menu_reader.h"

#include <cstdio>

#include "scenario_tokens.h"

namespace host {
namespace {

// What the menu shows, as a player sees it: the simulated game knows the menu only from outside.
struct Colour {
    int r, g, b, a;
};
const Colour HeaderColour = {232, 57, 14, 240};
const Colour RowColour = {15, 15, 15, 220};         // each row's bar; a highlight is drawn over it
const Colour PatchHighlight = {46, 204, 113, 180};  // "green"
const Colour ModelHighlight = {232, 57, 14, 180};   // "orange"
const char PageLine[] = "Page %d/%d  |  %d items";

bool IsColour(const sim::DrawCall& d, const Colour& c) { return d.r == c.r && d.g == c.g && d.b == c.b && d.a == c.a; }

// A name keeps off its bar's right edge the margin it keeps from the left; a little more than a
// float's rounding may be lost on the way.
bool OnItsBar(const sim::DrawCall& name, const MenuView& view) {
    const float left = view.barX - view.barWidth / 2, right = view.barX + view.barWidth / 2;
    return !name.wrapped && name.x + name.textWidth <= right - (name.x - left) + 1e-6f;
}

}  // namespace

MenuView ReadMenu(const std::vector<sim::DrawCall>& draws) {
    MenuView view;
    view.shown = !draws.empty();
    std::string highlight;
    bool header = false;
    for (const sim::DrawCall& d : draws) {
        if (d.kind == sim::DrawCall::Rect) {
            if (IsColour(d, RowColour)) {
                highlight.clear();
            } else if (!header && IsColour(d, HeaderColour)) {
                header = true;
                view.barX = d.x;
                view.barWidth = d.width;
            } else if (IsColour(d, PatchHighlight)) {
                highlight = "green";
            } else if (IsColour(d, ModelHighlight)) {
                highlight = "orange";
            } else {
                char colour[64];
                std::snprintf(colour, sizeof colour, "rgba(%d,%d,%d,%d)", d.r, d.g, d.b, d.a);
                highlight = colour;
            }
        } else if (!d.style.centred && view.pageLine) {
            view.whole = true;
            view.wholeName = d.text;
        } else if (!d.style.centred) {
            if (!OnItsBar(d, view)) view.offBar.push_back(d.text);
            if (!highlight.empty()) {
                view.selected = static_cast<int>(view.rows.size());
                view.highlight = highlight;
                highlight.clear();
            }
            if (view.rows.empty()) view.nameX = d.x;
            view.rows.push_back(d.text);
        } else if (std::sscanf(d.text.c_str(), PageLine, &view.page, &view.pages, &view.items) == 3) {
            view.pageLine = true;
        }
    }
    return view;
}

std::string DescribeMenu(const MenuView& view) {
    if (!view.shown) return "menu hidden";
    std::string out = "menu page " + std::to_string(view.page) + "/" + std::to_string(view.pages) + ", " +
                      std::to_string(view.items) + " items, ";
    if (view.selected < 0) return out + "no row selected";
    out += "selected " + Quote(view.rows[view.selected]) + " (" + view.highlight + ")";
    return view.whole ? out + ", whole beneath " + Quote(view.wholeName) : out;
}

}  // namespace host
