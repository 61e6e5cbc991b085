#include "menu_input.h"

#include "../actions/apply.h"
#include "../catalogue/catalogue.h"
#include "../runtime/keyboard.h"
#include "../runtime/screen.h"

MenuState Menu;

namespace {

void MoveSelection(std::int32_t step, std::int32_t count) {
    std::int32_t index = Menu.selectedIndex + step;
    // Each direction wraps only at its own end: after a rebuild shortened the catalogue, Up from
    // past the end steps back by one, as it does anywhere else.
    if (step < 0 && index < 0) index = count - 1;
    if (step > 0 && index >= count) index = 0;
    Menu.selectedIndex = index;
    Menu.pageIndex = index / PageSize;
}

void TurnPage(std::int32_t step, std::int32_t count) {
    std::int32_t pages = PageCount(count);
    std::int32_t page = Menu.pageIndex + step;
    if (step < 0 && page < 0) page = pages - 1;
    if (step > 0 && page >= pages) page = 0;
    Menu.pageIndex = page;
    Menu.selectedIndex = page * PageSize;
}

// Tests the navigation keys in priority order; the first one down acts. False when none is.
bool HandleNavigationKey(std::int32_t count) {
    if (IsKeyDown(VK_UP) || IsKeyDown(VK_NUMPAD8)) {
        MoveSelection(-1, count);
        PlayFrontendSound("NAV_UP_DOWN");
    } else if (IsKeyDown(VK_DOWN) || IsKeyDown(VK_NUMPAD2)) {
        MoveSelection(+1, count);
        PlayFrontendSound("NAV_UP_DOWN");
    } else if (IsKeyDown(VK_PRIOR)) {
        TurnPage(-1, count);
    } else if (IsKeyDown(VK_NEXT)) {
        TurnPage(+1, count);
    } else if (IsKeyDown(VK_RETURN) || IsKeyDown(VK_NUMPAD5)) {
        ApplySkinEntry(Menu.selectedIndex);
        PlayFrontendSound("SELECT");
    } else if (IsKeyDown(VK_BACK)) {
        Menu.menuOpen = false;
        PlayFrontendSound("BACK");
    } else {
        return false;
    }
    return true;
}

}  // namespace

void HandleMenuInput() {
    // Read before anything can wait, so a long model load does not shift the repeat gate.
    const std::uint32_t now = GetTickCount();

    if (IsKeyDown('G') && IsKeyDown('S') && now - Menu.lastInputTick > ToggleChordGapMs) {
        Menu.menuOpen = !Menu.menuOpen;
        if (Menu.menuOpen) {
            Menu.selectedIndex = 0;
            Menu.pageIndex = 0;
            PlayFrontendSound("SELECT");
        } else {
            PlayFrontendSound("BACK");
        }
        Menu.lastInputTick = now;
    }

    if (!Menu.menuOpen) return;
    if (now - Menu.lastInputTick < KeyRepeatGapMs) return;
    const std::int32_t count = SkinCount();
    if (count == 0) return;
    if (HandleNavigationKey(count)) Menu.lastInputTick = now;
}
