// The natives of what a ped carries: weapons, their ammo, the weapon in hand and armour.
#include <algorithm>
#include <cstdio>

#include "native_handlers.h"

namespace sim {
namespace {

const NativeInfo WeaponNativesTable[] = {
    {0x8DECB02F88F428BC, "HAS_PED_GOT_WEAPON", "ihb",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         // Scripts ask with p2 FALSE; set, it is answered false here, so that a caller who sets it shows.
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, p != nullptr && a[2] == 0 && (H(a[1]) == Unarmed || p->weapons.count(H(a[1])) != 0) ? 1 : 0);
     }},
    {0x015A522136D7F951, "GET_AMMO_IN_PED_WEAPON", "ih",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, static_cast<std::uint32_t>(p != nullptr ? p->AmmoOf(H(a[1])) : 0));
     }},
    {0xBF0FD6E56C964FCB, "GIVE_WEAPON_TO_PED", "ihibb",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         if (p == nullptr) return;
         const std::uint32_t weapon = H(a[1]);
         const int type = AmmoTypeOf(weapon);
         if (!p->human) {
             w.Violation("GIVE_WEAPON_TO_PED on an animal (ped " + std::to_string(p->handle) +
                         "): an animal that aims a weapon freezes the game");
             return;
         }
         if (type < 0) {
             char text[96];
             std::snprintf(text, sizeof text, "GIVE_WEAPON_TO_PED with 0x%08X, no weapon a player can carry", weapon);
             w.Violation(text);
             return;
         }
         p->weapons.insert(weapon);
         if (type > 0) p->ammo[type] += I(a[2]);
         if (a[4] != 0) p->weaponInHand = weapon;
     }},
    {0x14E56BC5B5DB6A19, "SET_PED_AMMO", "ihib",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         // Sets the count of the weapon's ammo type, for a weapon the ped holds.
         Ped* p = LivePed(w, I(a[0]));
         const std::uint32_t weapon = H(a[1]);
         if (p == nullptr || p->weapons.count(weapon) == 0 || AmmoTypeOf(weapon) <= 0) return;
         p->ammo[AmmoTypeOf(weapon)] = std::max(0, I(a[2]));
     }},
    {0x0A6DB4965674D243, "GET_SELECTED_PED_WEAPON", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, p != nullptr ? p->weaponInHand : 0);
     }},
    {0xADF692B254977C0C, "SET_CURRENT_PED_WEAPON", "ihb",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         if (p == nullptr) return;
         if (!p->human) {
             w.Violation("SET_CURRENT_PED_WEAPON on an animal (ped " + std::to_string(p->handle) +
                         "): an animal that aims a weapon freezes the game");
             return;
         }
         const std::uint32_t weapon = H(a[1]);
         if (weapon == Unarmed || p->weapons.count(weapon) != 0) p->weaponInHand = weapon;
     }},
    {0x9483AF821605B1D8, "GET_PED_ARMOUR", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, static_cast<std::uint32_t>(p != nullptr ? p->armour : 0));
     }},
    {0xCEA04D83135264CC, "SET_PED_ARMOUR", "ii",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         if (Ped* p = LivePed(w, I(a[0]))) p->armour = std::min(100, std::max(0, I(a[1])));
     }},
};

}  // namespace

const NativeGroup WeaponNatives = {WeaponNativesTable, sizeof WeaponNativesTable / sizeof WeaponNativesTable[0]};

}  // namespace sim
