// The natives of the game's own moments: a cutscene, a character switch, a loading screen.
#include "native_handlers.h"

namespace sim {
namespace {

const NativeInfo MomentNativesTable[] = {
    {0x991251AFC3981F84, "IS_CUTSCENE_ACTIVE", "",
     [](World& w, const std::uint64_t*, std::uint64_t* r) { SetInt(r, w.CutsceneActive() ? 1 : 0); }},
    {0xD9D2CFFF49FAB35F, "IS_PLAYER_SWITCH_IN_PROGRESS", "",
     [](World& w, const std::uint64_t*, std::uint64_t* r) { SetInt(r, w.SwitchInProgress() ? 1 : 0); }},
    // Also the endless one of a respawn that went wrong.
    {0x10D0A8F259E93EC9, "GET_IS_LOADING_SCREEN_ACTIVE", "",
     [](World& w, const std::uint64_t*, std::uint64_t* r) { SetInt(r, w.LoadingScreenActive() ? 1 : 0); }},
};

}  // namespace

const NativeGroup MomentNatives = TableOf(MomentNativesTable);

}  // namespace sim
