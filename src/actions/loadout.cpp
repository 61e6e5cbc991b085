#include "loadout.h"

#include <cstddef>
#include <cstdint>

#include "../runtime/natives.h"

namespace {

// 100 or less is dead.
constexpr std::int32_t DeadLine = 100;

// The ammo the weapon uses now: its own type's rounds are counted once, through the first weapon
// held that uses them; special rounds once by their type.
void ReadRounds(PedHandle ped, const Weapon& weapon, bool (&counted)[AmmoTypeCount], Loadout& carried) {
    const std::size_t type = static_cast<std::size_t>(weapon.ammo);
    const AmmoHash inUse = GET_PED_AMMO_TYPE_FROM_WEAPON(ped, weapon.hash);
    if (inUse == AmmoTypeHashes[type]) {
        if (counted[type]) return;
        counted[type] = true;
        carried.ammo[carried.ammoCount++] = {weapon.hash, inUse, GET_AMMO_IN_PED_WEAPON(ped, weapon.hash)};
        return;
    }
    for (std::uint8_t i = 0; i < carried.ammoCount; ++i) {
        if (carried.ammo[i].type == inUse) return;
    }
    carried.ammo[carried.ammoCount++] = {0, inUse, GET_PED_AMMO_BY_TYPE(ped, inUse)};
}

// The parts and camos it carries besides those it comes with, and each camo's colour.
void ReadParts(PedHandle ped, const CarriedWeapon& held, Loadout& carried) {
    const WeaponHash weapon = Weapons[held.row].hash;
    const ComponentRange range = ComponentRanges[held.row];
    for (std::size_t i = range.first; i < range.first + range.count; ++i) {
        const WeaponComponent& component = WeaponComponents[i];
        if (component.kind == ComponentKind::Default || !HAS_PED_GOT_WEAPON_COMPONENT(ped, weapon, component.hash)) continue;
        carried.parts.set(i);
        if (component.kind != ComponentKind::Camo) continue;
        carried.camos[carried.camoCount++] = {static_cast<std::uint16_t>(i),
                                              GET_PED_WEAPON_COMPONENT_TINT_INDEX(ped, weapon, component.hash)};
    }
}

// The game's own order: the tint, the parts, then the camos' colours, each camo on first.
void GiveParts(PedHandle ped, const CarriedWeapon& held, const Loadout& carried, std::uint8_t& camo) {
    const WeaponHash weapon = Weapons[held.row].hash;
    if (held.tint != 0) SET_PED_WEAPON_TINT_INDEX(ped, weapon, held.tint);
    const ComponentRange range = ComponentRanges[held.row];
    for (std::size_t i = range.first; i < range.first + range.count; ++i) {
        if (carried.parts.test(i)) GIVE_WEAPON_COMPONENT_TO_PED(ped, weapon, WeaponComponents[i].hash);
    }
    for (; camo < carried.camoCount && carried.camos[camo].component < range.first + range.count; ++camo) {
        const CarriedCamo& carriedCamo = carried.camos[camo];
        SET_PED_WEAPON_COMPONENT_TINT_INDEX(ped, weapon, WeaponComponents[carriedCamo.component].hash, carriedCamo.colour);
    }
}

// The same share of the health above the dead line; never more, and never the dead line itself.
std::int32_t HealthOf(const Loadout& carried, std::int32_t maxHealth) {
    const std::int64_t share = static_cast<std::int64_t>(carried.health - DeadLine) * (maxHealth - DeadLine);
    const std::int64_t health = DeadLine + share / (carried.maxHealth - DeadLine);
    return static_cast<std::int32_t>(health > maxHealth ? maxHealth : health <= DeadLine ? DeadLine + 1 : health);
}

}  // namespace

void ReadLoadout(PedHandle ped, Loadout& carried) {
    carried.weaponCount = 0;
    carried.ammoCount = 0;
    carried.camoCount = 0;
    carried.parts.reset();
    bool counted[AmmoTypeCount] = {};  // ordinary rounds read through a weapon
    bool held[AmmoTypeCount] = {};     // of a weapon held
    for (std::size_t row = 0; row < WeaponCount; ++row) {
        const Weapon& weapon = Weapons[row];
        if (!HAS_PED_GOT_WEAPON(ped, weapon.hash, false)) continue;
        CarriedWeapon& carriedWeapon = carried.weapons[carried.weaponCount++];
        carriedWeapon = {static_cast<std::uint8_t>(row), 0};
        if (weapon.ammo != AmmoType::None) {
            held[static_cast<std::size_t>(weapon.ammo)] = true;
            ReadRounds(ped, weapon, counted, carried);
        }
        if (weapon.tints > 1) {
            const std::int32_t tint = GET_PED_WEAPON_TINT_INDEX(ped, weapon.hash);
            if (tint > 0 && tint < weapon.tints) carriedWeapon.tint = static_cast<std::uint8_t>(tint);
        }
        ReadParts(ped, carriedWeapon, carried);
    }
    // Ordinary rounds of a type whose weapons are all loaded with special ones stay the ped's.
    for (std::size_t type = 0; type < AmmoTypeCount; ++type) {
        if (!held[type] || counted[type]) continue;
        carried.ammo[carried.ammoCount++] = {0, AmmoTypeHashes[type], GET_PED_AMMO_BY_TYPE(ped, AmmoTypeHashes[type])};
    }
    const WeaponHash selected = GET_SELECTED_PED_WEAPON(ped);
    carried.inHand = 0;
    for (std::uint8_t i = 0; i < carried.weaponCount; ++i) {
        if (Weapons[carried.weapons[i].row].hash == selected) carried.inHand = selected;
    }
    carried.armour = GET_PED_ARMOUR(ped);
    carried.health = GET_ENTITY_HEALTH(ped);
    carried.maxHealth = GET_PED_MAX_HEALTH(ped);
}

void GiveLoadout(PedHandle ped, const Loadout& carried) {
    if (!IS_PED_HUMAN(ped)) return;
    for (std::uint8_t i = 0; i < carried.weaponCount; ++i) {
        GIVE_WEAPON_TO_PED(ped, Weapons[carried.weapons[i].row].hash, 0, false, false);
    }
    // The counts after the weapons, as giving a weapon may add to the count of its type; ordinary
    // rounds before the parts, one of which may load the weapon with special ones.
    for (std::uint8_t i = 0; i < carried.ammoCount; ++i) {
        if (carried.ammo[i].weapon != 0) SET_PED_AMMO(ped, carried.ammo[i].weapon, carried.ammo[i].ammo, false);
    }
    std::uint8_t camo = 0;
    for (std::uint8_t i = 0; i < carried.weaponCount; ++i) GiveParts(ped, carried.weapons[i], carried, camo);
    for (std::uint8_t i = 0; i < carried.ammoCount; ++i) {
        if (carried.ammo[i].weapon == 0) SET_PED_AMMO_BY_TYPE(ped, carried.ammo[i].type, carried.ammo[i].ammo);
    }
    if (carried.inHand != 0) SET_CURRENT_PED_WEAPON(ped, carried.inHand, true);
    SET_PED_ARMOUR(ped, carried.armour);
    // A dead ped's health is none to carry: the game respawns the player whole.
    if (carried.health <= DeadLine || carried.maxHealth <= DeadLine) return;
    const std::int32_t maxHealth = GET_PED_MAX_HEALTH(ped);
    if (maxHealth > DeadLine) SET_ENTITY_HEALTH(ped, HealthOf(carried, maxHealth), 0, 0);
}
