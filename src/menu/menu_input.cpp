#include "menu_input.h"

#include "../actions/apply.h"
#include "../catalogue/catalogue.h"
#include "../runtime/keyboard.h"
#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "menu_hold.h"
#include "menu_keys.h"

MenuState Menu;

bool CompanionAsked() { return IsKeyDown(CompanionKey); }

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

bool IsDown(const MenuKey& row) { return IsKeyDown(row.key) && (row.withKey == 0 || IsKeyDown(row.withKey)); }

void Act(MenuAction action, std::int32_t count) {
    switch (action) {
        case MenuAction::SelectPrevious: MoveSelection(-1, count); break;
        case MenuAction::SelectNext: MoveSelection(+1, count); break;
        case MenuAction::PagePrevious: TurnPage(-1, count); break;
        case MenuAction::PageNext: TurnPage(+1, count); break;
        case MenuAction::Apply: ApplySkinEntry(Menu.selectedIndex, CompanionAsked); break;
        case MenuAction::Close: Menu.menuOpen = false; break;
        case MenuAction::Toggle: break;  // on its own gate, before the table
    }
}

// The first row of the table that is down acts, then plays its sound. False when none is.
bool HandleTableKey(std::int32_t count) {
    for (const MenuKey& row : MenuKeys) {
        if (!IsDown(row)) continue;
        Act(row.action, count);
        // Closed by anything but its own key, the menu was closed by a moment of the game's that
        // began while the action waited for its model: no sound of the menu's over it.
        const bool stillThere = Menu.menuOpen || row.action == MenuAction::Close;
        if (row.sound != nullptr && stillThere) PlayFrontendSound(row.sound);
        return true;
    }
    return false;
}

}  // namespace

void HandleMenuInput() {
    // Read before anything can wait, so a long model load does not shift the repeat gate.
    const std::uint32_t now = GetTickCount();
    const bool wasOpen = Menu.menuOpen;
    const bool toggles = IsDown(ToggleKey) && now - Menu.lastInputTick > ToggleChordGapMs;

    // Asked only of a menu that is open or about to open: a closed menu's frame asks the game
    // nothing. The menu closes rather than hides, so that a key pressed for the game meanwhile
    // (Enter skips a cutscene) does not land on it as the moment ends, and what follows (a mission,
    // another character) is played without the menu holding the phone's keys.
    if ((wasOpen || toggles) && StepAsideForGameMoment()) return;

    if (toggles) {
        Menu.menuOpen = !Menu.menuOpen;
        if (Menu.menuOpen) {
            Menu.selectedIndex = 0;
            Menu.pageIndex = 0;
            Menu.aspectRatio = GET_ASPECT_RATIO(false);
            PlayFrontendSound("SELECT");
        } else {
            PlayFrontendSound("BACK");
        }
        Menu.lastInputTick = now;
    }

    // In every frame the menu is open, also one where no key is down or the repeat gate is shut;
    // also in the frame in which the chord closes the menu, whose G is then not the detonator, and
    // before any key of the table acts: Backspace closing the menu is not also the game's cancel.
    if (wasOpen || Menu.menuOpen) HoldGameControlsBack();
    if (!Menu.menuOpen) return;
    if (now - Menu.lastInputTick < KeyRepeatGapMs) return;
    const std::int32_t count = SkinCount();
    if (count == 0) return;
    if (HandleTableKey(count)) Menu.lastInputTick = now;
}
