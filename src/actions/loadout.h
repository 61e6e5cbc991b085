#pragma once
// What a player ped carries that a new ped of another model would not: its weapons with their
// tints, parts and camos' colours, their ammo by the type each uses, the weapon in its hand, its
// armour and its health. Read from the ped about to be replaced and given to the new one within
// the same action; a fixed size, so that it lives on the script's small stack.
#include <bitset>
#include <cstdint>

#include "../runtime/game_types.h"
#include "../runtime/weapon_components.h"
#include "../runtime/weapons.h"

// A weapon held, by its row in Weapons, with its tint.
struct CarriedWeapon {
    std::uint8_t row;
    std::uint8_t tint;  // 0: the one a weapon comes with
};

// One ammo type's count: ordinary rounds, read and set through a weapon held that uses them, or
// rounds by their type: special ones, and ordinary ones that no weapon held uses now.
struct AmmoCount {
    WeaponHash weapon;  // 0: by type
    AmmoHash type;
    std::int32_t ammo;
};

// A camo carried, by its row in WeaponComponents, with its colour.
struct CarriedCamo {
    std::uint16_t component;
    std::int32_t colour;
};

// The ammo types a ped can hold counts of: the table's own, and special rounds, which come with a
// part: one type in use for each weapon that takes parts.
constexpr std::size_t MostAmmoCounts = AmmoTypeCount + WeaponsWithParts;

static_assert(WeaponCount <= 255 && MostAmmoCounts <= 255 && CamoCount <= 255, "the counts below are bytes");

struct Loadout {
    std::uint8_t weaponCount;
    CarriedWeapon weapons[WeaponCount];  // in the table's order
    std::uint8_t ammoCount;
    AmmoCount ammo[MostAmmoCounts];
    // By row of WeaponComponents: the parts and camos carried, those a weapon comes with left out.
    std::bitset<ComponentCount> parts;
    std::uint8_t camoCount;
    CarriedCamo camos[CamoCount];  // in the table's order
    WeaponHash inHand;  // 0: bare hands, or a weapon not carried over
    std::int32_t armour;
    std::int32_t health, maxHealth;
};

// Asks the game about every weapon of the table the ped may hold, and about the tint, parts, camos
// and rounds of those it holds only.
void ReadLoadout(PedHandle ped, Loadout& carried);
// For a ped that holds nothing yet, at its own full health. An animal gets nothing: it can hold no
// weapon, and aiming one as an animal freezes the game.
void GiveLoadout(PedHandle ped, const Loadout& carried);
