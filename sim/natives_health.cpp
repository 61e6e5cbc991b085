// The natives of a ped's health: a player's runs to 200, and 100 or less is dead.
#include <algorithm>

#include "native_handlers.h"

namespace sim {
namespace {

const NativeInfo HealthNativesTable[] = {
    {0xEEF059FAD016D209, "GET_ENTITY_HEALTH", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         // A body has none left, however it died.
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, static_cast<std::uint32_t>(p != nullptr && !p->dead ? p->health : 0));
     }},
    {0x4700A416E8324EF3, "GET_PED_MAX_HEALTH", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, static_cast<std::uint32_t>(p != nullptr ? p->maxHealth : 0));
     }},
    {0x6B76DC1F3AE6E6A3, "SET_ENTITY_HEALTH", "iiih",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         if (p == nullptr) return;
         p->health = std::min(p->maxHealth, std::max(0, I(a[1])));
         // Set at the dead line or below, a ped dies: the player as the game's "wasted", another a body.
         if (p->health > 100) return;
         if (p->handle != w.playerPed) {
             p->dead = true;
         } else if (w.playerState == PlayerState::Playing) {
             w.DownPlayer(PlayerState::Wasted);
         }
     }},
};

}  // namespace

const NativeGroup HealthNatives = TableOf(HealthNativesTable);

}  // namespace sim
