// The natives of what a ped carries: weapons, their parts, camos, tints and ammo, the weapon in hand
// and armour.
#include <algorithm>
#include <cstdio>

#include "native_handlers.h"

namespace sim {
namespace {

bool Carries(const Ped& p, std::uint32_t weapon, std::uint32_t component) {
    auto parts = p.components.find(weapon);
    return parts != p.components.end() && parts->second.count(component) != 0;
}

bool HasCamo(const Ped& p, std::uint32_t weapon, std::uint32_t camo) {
    return FitOf(weapon, camo) == Fit::Camo && Carries(p, weapon, camo);
}

const NativeInfo WeaponNativesTable[] = {
    {0x8DECB02F88F428BC, "HAS_PED_GOT_WEAPON", "ihb",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         // Scripts ask with p2 FALSE; set, it is answered false here, so that a caller who sets it shows.
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, p != nullptr && a[2] == 0 && (H(a[1]) == Unarmed || p->weapons.count(H(a[1])) != 0) ? 1 : 0);
     }},
    {0x015A522136D7F951, "GET_AMMO_IN_PED_WEAPON", "ih",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         // The rounds of the ammo type the weapon uses now.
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
         // With the parts it comes with; a weapon held already keeps what it carries.
         p->Arm(weapon, -1);
         if (type > 0) p->ammo[p->RoundsInUse(weapon)] += I(a[2]);
         if (a[4] != 0) p->weaponInHand = weapon;
     }},
    {0x14E56BC5B5DB6A19, "SET_PED_AMMO", "ihib",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         // Sets the count of the ammo type the weapon uses now, for a weapon the ped holds.
         Ped* p = LivePed(w, I(a[0]));
         const std::uint32_t type = p != nullptr ? p->RoundsInUse(H(a[1])) : 0;
         if (type != 0) p->ammo[type] = std::max(0, I(a[2]));
     }},
    {0x7FEAD38B326B9F74, "GET_PED_AMMO_TYPE_FROM_WEAPON", "ih",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         // A weapon not held answers from the game's data of it: its own rounds.
         Ped* p = LivePed(w, I(a[0]));
         const std::uint32_t weapon = H(a[1]);
         SetInt(r, p != nullptr && p->weapons.count(weapon) != 0 ? p->RoundsInUse(weapon) : OrdinaryRoundsOf(weapon));
     }},
    {0x39D22031557946C1, "GET_PED_AMMO_BY_TYPE", "ih",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         const bool counted = p != nullptr && p->ammo.count(H(a[1])) != 0;
         SetInt(r, static_cast<std::uint32_t>(counted ? p->ammo.at(H(a[1])) : 0));
     }},
    {0x5FD1E1F011E76D7E, "SET_PED_AMMO_BY_TYPE", "ihi",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         // Whether or not a weapon held uses them: the count stays the ped's.
         Ped* p = LivePed(w, I(a[0]));
         if (p != nullptr && IsAmmoType(H(a[1]))) p->ammo[H(a[1])] = std::max(0, I(a[2]));
     }},
    {0xC593212475FAE340, "HAS_PED_GOT_WEAPON_COMPONENT", "ihh",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, p != nullptr && Carries(*p, H(a[1]), H(a[2])) ? 1 : 0);
     }},
    {0xD966D51AA5B28BB9, "GIVE_WEAPON_COMPONENT_TO_PED", "ihh",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         // A part the weapon does not take, or for a weapon not held, is ignored.
         if (Ped* p = LivePed(w, I(a[0]))) p->FitPart(H(a[1]), H(a[2]));
     }},
    {0x2B9EEDC07BD06B9F, "GET_PED_WEAPON_TINT_INDEX", "ih",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         const std::uint32_t weapon = H(a[1]);
         std::int32_t tint = -1;
         if (p != nullptr && p->weapons.count(weapon) != 0) tint = p->tints.count(weapon) != 0 ? p->tints.at(weapon) : 0;
         SetInt(r, static_cast<std::uint32_t>(tint));
     }},
    {0x50969B9B89ED5738, "SET_PED_WEAPON_TINT_INDEX", "ihi",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         const std::uint32_t weapon = H(a[1]);
         const std::int32_t tint = I(a[2]);
         if (p != nullptr && p->weapons.count(weapon) != 0 && tint >= 0 && tint < TintsOf(weapon)) p->tints[weapon] = tint;
     }},
    {0xF0A60040BE558F2D, "GET_PED_WEAPON_COMPONENT_TINT_INDEX", "ihh",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         std::int32_t colour = -1;
         if (p != nullptr && HasCamo(*p, H(a[1]), H(a[2]))) {
             auto found = p->camoColours.find({H(a[1]), H(a[2])});
             colour = found != p->camoColours.end() ? found->second : 0;
         }
         SetInt(r, static_cast<std::uint32_t>(colour));
     }},
    {0x9FE5633880ECD8ED, "SET_PED_WEAPON_COMPONENT_TINT_INDEX", "ihhi",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         // The camo goes on first: a colour for one the weapon does not carry is lost.
         Ped* p = LivePed(w, I(a[0]));
         if (p != nullptr && HasCamo(*p, H(a[1]), H(a[2])) && I(a[3]) >= 0) p->camoColours[{H(a[1]), H(a[2])}] = I(a[3]);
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

const NativeGroup WeaponNatives = TableOf(WeaponNativesTable);

}  // namespace sim
