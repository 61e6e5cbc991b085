#include "loadout.h"

#include <cstddef>

#include "../runtime/natives.h"

void ReadLoadout(PedHandle ped, Loadout& carried) {
    carried.weaponCount = 0;
    carried.ammoCount = 0;
    // Weapons of one ammo type share its count: one read each.
    bool counted[AmmoTypeCount] = {};
    for (const Weapon& weapon : Weapons) {
        if (!HAS_PED_GOT_WEAPON(ped, weapon.hash, false)) continue;
        carried.weapons[carried.weaponCount++] = weapon.hash;
        const std::size_t type = static_cast<std::size_t>(weapon.ammo);
        if (weapon.ammo == AmmoType::None || counted[type]) continue;
        counted[type] = true;
        carried.ammo[carried.ammoCount++] = {weapon.hash, GET_AMMO_IN_PED_WEAPON(ped, weapon.hash)};
    }
    const WeaponHash selected = GET_SELECTED_PED_WEAPON(ped);
    carried.inHand = 0;
    for (std::uint8_t i = 0; i < carried.weaponCount; ++i) {
        if (carried.weapons[i] == selected) carried.inHand = selected;
    }
    carried.armour = GET_PED_ARMOUR(ped);
}

void GiveLoadout(PedHandle ped, const Loadout& carried) {
    if (!IS_PED_HUMAN(ped)) return;
    for (std::uint8_t i = 0; i < carried.weaponCount; ++i) GIVE_WEAPON_TO_PED(ped, carried.weapons[i], 0, false, false);
    // The counts go last: giving a weapon may add to the count of its type.
    for (std::uint8_t i = 0; i < carried.ammoCount; ++i) SET_PED_AMMO(ped, carried.ammo[i].weapon, carried.ammo[i].ammo, false);
    if (carried.inHand != 0) SET_CURRENT_PED_WEAPON(ped, carried.inHand, true);
    SET_PED_ARMOUR(ped, carried.armour);
}
