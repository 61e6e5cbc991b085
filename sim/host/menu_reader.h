#pragma once
// The menu as the plugin drew it in the last completed frame, read back from the draw calls the
// way the player reads the screen: by the menu's colours and its page line.
#include <string>
#include <vector>

#include "sim/world.h"

namespace host {

struct MenuView {
    bool shown = false;
    bool pageLine = false;
    int page = 0;
    int pages = 0;
    int items = 0;
    std::vector<std::string> rows;
    int selected = -1;
    std::string highlight;  // "green" on a patch row, "orange" on a model row, else rgba(...)
    // Across the screen, in screen widths: the header bar's middle and width, the first row's name.
    float barX = 0, barWidth = 0, nameX = 0;
    // The selected name shown whole beneath the page line, when its bar shows it shortened.
    bool whole = false;
    std::string wholeName;
    // Rows whose names run past their bars (or the game broke onto the next line), as drawn.
    std::vector<std::string> offBar;
};

MenuView ReadMenu(const std::vector<sim::DrawCall>& draws);
// One line for the transcript, e.g. menu page 1/2, 20 items, selected "Michael" (orange).
std::string DescribeMenu(const MenuView& view);

}  // namespace host
