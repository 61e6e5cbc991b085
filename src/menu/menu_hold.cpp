/*
 * Works from the key table and the menu state: holding disables each row's controls, stepping
 * aside only clears menuOpen, and the wait check combines the two.
 */
#include "menu_hold.h"

#include "../runtime/game_moments.h"
#include "../runtime/natives.h"
#include "menu_keys.h"
#include "menu_state.h"

namespace {

void HoldBack(const MenuKey& row) {
    for (std::int32_t control : row.controls) DISABLE_CONTROL_ACTION(0, control, true);
}

}  // namespace

void HoldGameControlsBack() {
    HoldBack(ToggleKey);
    for (const MenuKey& row : MenuKeys) HoldBack(row);
}

bool StepAsideForGameMoment() {
    if (!GameMomentRuns()) return false;
    Menu.menuOpen = false;
    return true;
}

bool KeepMenuThroughWait() {
    // Asked first, so a menu that a moment just closed holds nothing in that frame.
    if (StepAsideForGameMoment()) return false;
    if (Menu.menuOpen) HoldGameControlsBack();
    return true;
}
