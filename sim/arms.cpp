// What the game knows of weapons, their components, tints and rounds, and what a ped carries of
// them; the natives over it are in natives_weapons.cpp.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

#include "../src/runtime/weapon_components.h"
#include "sim/world.h"

namespace sim {
namespace {

// Linear search of the Weapons table by hash; the first row with that hash wins, and a hash that
// no row lists gives nullptr.
const Weapon* FindWeapon(std::uint32_t hash) {
    for (const Weapon& weapon : Weapons) {
        if (weapon.hash == hash) return &weapon;
    }
    return nullptr;
}

// Index of a row from its address, so it holds only for a pointer into Weapons such as FindWeapon
// returns; the same index picks that weapon's row of ComponentRanges.
std::size_t RowOf(const Weapon& weapon) { return static_cast<std::size_t>(&weapon - Weapons); }

// Always eight upper-case hex digits after "0x": 255 gives "0x000000FF", ten characters plus the
// NUL, well inside the buffer.
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// The special rounds of each part that loads a weapon with them, by the part's hash, found as the
// game names them: a clip of the weapon's own name with the rounds' kind, whose ammo type is the
// weapon's own with that kind (COMPONENT_SMG_MK2_CLIP_FMJ of WEAPON_SMG_MK2: AMMO_SMG_FMJ).
const std::map<std::uint32_t, std::uint32_t>& SpecialRounds() {
    // Built once, on the first call, and shared by every later lookup.
    static const std::map<std::uint32_t, std::uint32_t> rounds = [] {
        SimScope scope;
        std::map<std::uint32_t, std::uint32_t> found;
        for (const Weapon& weapon : Weapons) {
            // A weapon that takes no ammo can load no special rounds, so none of its clip names is
            // tried.
            if (weapon.ammo == AmmoType::None) continue;
            const std::string own = AmmoTypeNames[static_cast<std::size_t>(weapon.ammo)];
            for (const char* kind : {"TRACER", "INCENDIARY", "HOLLOWPOINT", "FMJ", "ARMORPIERCING", "EXPLOSIVE"}) {
                // The weapon's name after its first underscore: WEAPON_SMG_MK2 gives SMG_MK2, so
                // the FMJ try is COMPONENT_SMG_MK2_CLIP_FMJ.
                const std::uint32_t clip = HashKey(std::string("COMPONENT_") + (std::strchr(weapon.name, '_') + 1) + "_CLIP_" + kind);
                // Only a name the weapon's own component list holds as an ordinary part counts;
                // one that is absent, a default or a camo is dropped.
                if (FitOf(weapon.hash, clip) == Fit::Part) found[clip] = HashKey(own + "_" + kind);
            }
        }
        return found;
    }();
    return rounds;
}

}  // namespace

// -1 for a weapon the table does not list, else its AmmoType as a number, AmmoType::None included.
int AmmoTypeOf(std::uint32_t weapon) {
    const Weapon* found = FindWeapon(weapon);
    return found != nullptr ? static_cast<int>(found->ammo) : -1;
}

// 0 for a weapon the table does not list; otherwise the entry of AmmoTypeHashes at the weapon's
// ammo type.
std::uint32_t OrdinaryRoundsOf(std::uint32_t weapon) {
    const Weapon* found = FindWeapon(weapon);
    return found != nullptr ? AmmoTypeHashes[static_cast<std::size_t>(found->ammo)] : 0;
}

// Unarmed is answered before the lookup; an unlisted weapon gives an empty word, a listed one its
// name after the first underscore in lower case, WEAPON_SMG_MK2 giving "smg_mk2".
std::string WeaponWord(std::uint32_t weapon) {
    if (weapon == Unarmed) return "unarmed";
    const Weapon* found = FindWeapon(weapon);
    if (found == nullptr) return "";
    std::string word = std::strchr(found->name, '_') + 1;
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// Inverse of WeaponWord by recomputing the word of each row in turn; the first match wins and an
// unknown word gives 0.
std::uint32_t WeaponOfWord(const std::string& word) {
    if (word == "unarmed") return Unarmed;
    for (const Weapon& weapon : Weapons) {
        if (WeaponWord(weapon.hash) == word) return weapon.hash;
    }
    return 0;
}

Fit FitOf(std::uint32_t weapon, std::uint32_t component) {
    const Weapon* found = FindWeapon(weapon);
    if (found == nullptr) return Fit::No;
    const ComponentRange range = ComponentRanges[RowOf(*found)];
    for (std::size_t i = range.first; i < range.first + range.count; ++i) {
        if (WeaponComponents[i].hash != component) continue;
        switch (WeaponComponents[i].kind) {
        case ComponentKind::Part: return Fit::Part;
        case ComponentKind::Default: return Fit::Default;
        case ComponentKind::Camo: return Fit::Camo;
        }
    }
    return Fit::No;
}

int TintsOf(std::uint32_t weapon) {
    const Weapon* found = FindWeapon(weapon);
    return found != nullptr ? found->tints : 0;
}

// 0 for a component that loads no special rounds.
std::uint32_t SpecialRoundsOf(std::uint32_t component) {
    auto found = SpecialRounds().find(component);
    return found != SpecialRounds().end() ? found->second : 0;
}

// Zero is never a type; the accepted ones are the ordinary ammo hashes and every special type that
// SpecialRounds found.
bool IsAmmoType(std::uint32_t type) {
    if (type == 0) return false;
    for (std::uint32_t own : AmmoTypeHashes) {
        if (own == type) return true;
    }
    for (const auto& rounds : SpecialRounds()) {
        if (rounds.second == type) return true;
    }
    return false;
}

// 0 for a weapon the ped does not carry; otherwise the first fitted part, in ascending hash order
// of the set, that loads special rounds decides, so with two such clips fitted the lower hash
// wins.
std::uint32_t Ped::RoundsInUse(std::uint32_t weapon) const {
    if (weapons.count(weapon) == 0) return 0;
    auto parts = components.find(weapon);
    if (parts != components.end()) {
        for (std::uint32_t part : parts->second) {
            if (const std::uint32_t special = SpecialRoundsOf(part)) return special;
        }
    }
    return OrdinaryRoundsOf(weapon);
}

// Counts are kept by round type, not by weapon, so two weapons using the same type show the same
// count.
std::int32_t Ped::AmmoOf(std::uint32_t weapon) const {
    auto found = ammo.find(RoundsInUse(weapon));
    return found != ammo.end() && found->first != 0 ? found->second : 0;
}

// Default parts are fitted only when the weapon is first added; arming it again keeps whatever
// parts it has.
void Ped::Arm(std::uint32_t weapon, std::int32_t rounds) {
    if (weapons.insert(weapon).second) {
        const Weapon* found = FindWeapon(weapon);
        const ComponentRange range = found != nullptr ? ComponentRanges[RowOf(*found)] : ComponentRange{0, 0};
        std::set<std::uint32_t>& parts = components[weapon];
        for (std::size_t i = range.first; i < range.first + range.count; ++i) {
            if (WeaponComponents[i].kind == ComponentKind::Default) parts.insert(WeaponComponents[i].hash);
        }
    }
    // The type is taken after the parts are fitted, so the count goes to the rounds now in use; a
    // negative count, or type 0, leaves the counts as they are.
    const std::uint32_t type = RoundsInUse(weapon);
    if (type != 0 && rounds >= 0) ammo[type] = rounds;
}

// Refuses a weapon the ped lacks or a part that does not fit it; fitting a part already fitted
// still returns true.
bool Ped::FitPart(std::uint32_t weapon, std::uint32_t component) {
    if (weapons.count(weapon) == 0 || FitOf(weapon, component) == Fit::No) return false;
    components[weapon].insert(component);
    return true;
}

// Clears everything weapon-related and puts nothing in hand; armour is left as it is.
void Ped::Disarm() {
    weapons.clear();
    components.clear();
    tints.clear();
    camoColours.clear();
    ammo.clear();
    weaponInHand = Unarmed;
}

// Weapons come in the table's order, e.g. "smg_mk2 30 (rounds 0x…, tint 2, 0x…=3); other rounds
// 0x… 5; smg_mk2 in hand; armour 100".
std::string Ped::Carried() const {
    std::string out;
    std::set<std::uint32_t> inUse;
    for (const Weapon& weapon : Weapons) {
        if (weapons.count(weapon.hash) == 0) continue;
        if (!out.empty()) out += ", ";
        out += WeaponWord(weapon.hash);
        const std::uint32_t rounds = RoundsInUse(weapon.hash);
        inUse.insert(rounds);
        if (weapon.ammo != AmmoType::None) out += " " + std::to_string(AmmoOf(weapon.hash));
        std::string more;
        auto add = [&](const std::string& what) { more += (more.empty() ? "" : ", ") + what; };
        // Rounds show only when a fitted part has changed them from the weapon's ordinary type;
        // default parts are never listed.
        if (rounds != OrdinaryRoundsOf(weapon.hash)) add("rounds " + Hex(rounds));
        auto tint = tints.find(weapon.hash);
        if (tint != tints.end() && tint->second != 0) add("tint " + std::to_string(tint->second));
        auto parts = components.find(weapon.hash);
        for (std::uint32_t part : parts != components.end() ? parts->second : std::set<std::uint32_t>{}) {
            if (FitOf(weapon.hash, part) == Fit::Default) continue;
            auto colour = camoColours.find({weapon.hash, part});
            add(Hex(part) + (colour != camoColours.end() ? "=" + std::to_string(colour->second) : ""));
        }
        if (!more.empty()) out += " (" + more + ")";
    }
    if (out.empty()) out = "no weapons";
    std::string other;
    // Counts for a type that no carried weapon uses right now are listed apart, and zero counts
    // are skipped.
    for (const auto& count : ammo) {
        if (inUse.count(count.first) == 0 && count.second != 0) other += (other.empty() ? "" : ", ") + Hex(count.first) + " " + std::to_string(count.second);
    }
    if (!other.empty()) out += "; other rounds " + other;
    out += weaponInHand == Unarmed ? "; nothing in hand" : "; " + WeaponWord(weaponInHand) + " in hand";
    return out + "; armour " + std::to_string(armour);
}

// Counts fitted parts over all weapons, leaving out the defaults that Arm fits.
int Ped::PartCount() const {
    int count = 0;
    for (const auto& parts : components) {
        for (std::uint32_t part : parts.second) count += FitOf(parts.first, part) != Fit::Default ? 1 : 0;
    }
    return count;
}

int Ped::TintCount() const {
    int count = 0;
    for (const auto& tint : tints) count += tint.second != 0 ? 1 : 0;
    return count;
}

}  // namespace sim
