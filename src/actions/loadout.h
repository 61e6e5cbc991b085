#pragma once
// What a player ped carries that a new ped of another model would not: its weapons and their ammo,
// the weapon in its hand and its armour. Read from the ped about to be replaced and given to the
// new one within the same action; a fixed size, so that it lives on the script's small stack.
#include <cstdint>

#include "../runtime/game_types.h"
#include "../runtime/weapons.h"

// One ammo type's count, read and set through a weapon of that type that the ped holds.
struct AmmoCount {
    WeaponHash weapon;
    std::int32_t ammo;
};

static_assert(WeaponCount <= 255 && AmmoTypeCount <= 255, "the counts below are bytes");

struct Loadout {
    std::uint8_t weaponCount;
    WeaponHash weapons[WeaponCount];  // in the table's order
    std::uint8_t ammoCount;
    AmmoCount ammo[AmmoTypeCount];
    WeaponHash inHand;  // 0: bare hands, or a weapon not carried over
    std::int32_t armour;
};

// Asks the game about every weapon of the table the ped may hold.
void ReadLoadout(PedHandle ped, Loadout& carried);
// For a ped that holds nothing yet. An animal gets nothing: it can hold no weapon, and aiming one
// as an animal freezes the game.
void GiveLoadout(PedHandle ped, const Loadout& carried);
