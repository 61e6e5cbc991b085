// The plugin's weapon tables against the game's lists, row by row: the weapons (weapons.tsv: name,
// hash, group, ammo type, DLC) with their tints (weapon_tints.tsv), and their components
// (weapon_components.tsv: weapon, name, hash, default, kind).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/weapon_components.h"
#include "runtime/weapons.h"
#include "sim/world.h"

namespace {

// A file of the game's data, each line after the header cut at its tabs.
std::vector<std::vector<std::string>> ReadRows(const std::string& file) {
    // The header line is skipped, blank lines too, and each other line is cut at its tabs; a
    // trailing empty field is dropped, so "a\tb\t" gives two fields. A missing file yields no rows
    // and a failure.
    std::ifstream in(GAME_DATA_DIR "/" + file);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string field; std::getline(fields, field, '\t');) row.push_back(field);
        rows.push_back(row);
    }
    if (rows.empty()) ADD_FAILURE() << "nothing read from " GAME_DATA_DIR "/" << file;
    return rows;
}

// Only the name, hash and ammo type columns are kept; the group and DLC are not compared.
struct GameWeapon {
    std::string name;
    std::uint32_t hash;
    std::string ammoType;
};

std::vector<GameWeapon> ReadGameWeapons() {
    std::vector<GameWeapon> weapons;
    for (const std::vector<std::string>& row : ReadRows("weapons.tsv")) {
        // The hash column is hexadecimal; a row with too few fields throws from at().
        weapons.push_back({row.at(0), static_cast<std::uint32_t>(std::stoul(row.at(1), nullptr, 16)), row.at(3)});
    }
    return weapons;
}

TEST(WeaponTable, IsTheGamesListOfWeapons) {
    const std::vector<GameWeapon> game = ReadGameWeapons();
    const std::vector<std::vector<std::string>> tints = ReadRows("weapon_tints.tsv");
    ASSERT_FALSE(game.empty());
    // The tint file must line up with the weapon file row for row; the loop below relies on it.
    ASSERT_EQ(tints.size(), game.size());
    std::vector<std::string> problems;
    std::set<std::string> ammoTypesUsed;
    // The loop runs to the longer of the two lists, so a weapon missing from either side is
    // reported, and every mismatch is gathered so one run lists them all.
    for (std::size_t i = 0; i < game.size() || i < WeaponCount; ++i) {
        if (i >= WeaponCount) {
            problems.push_back(game[i].name + ": missing from the table");
            continue;
        }
        const Weapon& ours = Weapons[i];
        const std::string ammo = AmmoTypeNames[static_cast<std::size_t>(ours.ammo)];
        // The ammo name is recorded before the file-length check, so table rows beyond the file
        // still count as using it.
        ammoTypesUsed.insert(ammo);
        if (i >= game.size()) {
            problems.push_back(std::string(ours.name) + ": not in weapons.tsv");
            continue;
        }
        const GameWeapon& g = game[i];
        if (ours.name != g.name) problems.push_back("row " + std::to_string(i) + ": " + ours.name + ", the game's " + g.name);
        if (ours.hash != g.hash) problems.push_back(g.name + ": another hash");
        // The hash must match both the file and GET_HASH_KEY of the name, which also checks the
        // file.
        if (ours.hash != sim::HashKey(g.name)) problems.push_back(g.name + ": not GET_HASH_KEY of its name");
        if (ammo != g.ammoType) problems.push_back(g.name + ": ammo type " + ammo + ", the game's " + g.ammoType);
        // The tint row must name the same weapon and give the same count.
        if (tints[i].at(0) != g.name || std::to_string(ours.tints) != tints[i].at(1)) {
            problems.push_back(g.name + ": " + std::to_string(ours.tints) + " tints, the game's " + tints[i].at(0) + " " + tints[i].at(1));
        }
    }
    for (std::size_t type = 0; type < AmmoTypeCount; ++type) {
        // Ammo type 0 is expected to hash to 0; every other must be GET_HASH_KEY of its name.
        const std::uint32_t hash = type == 0 ? 0 : sim::HashKey(AmmoTypeNames[type]);
        if (AmmoTypeHashes[type] != hash) problems.push_back(std::string(AmmoTypeNames[type]) + ": not GET_HASH_KEY of its name");
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
    // Every ammo type named once and used.
    EXPECT_EQ(ammoTypesUsed.size(), AmmoTypeCount);
    EXPECT_EQ(UnarmedHash, sim::HashKey("WEAPON_UNARMED"));
}

// Row by row, each in its weapon's range of the table, which lists the components of no other.
TEST(WeaponComponentTable, IsTheGamesListOfComponents) {
    const std::vector<std::vector<std::string>> game = ReadRows("weapon_components.tsv");
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < game.size() || i < ComponentCount; ++i) {
        // Either list running short is reported, naming which side lacks the row.
        if (i >= ComponentCount || i >= game.size()) {
            problems.push_back("row " + std::to_string(i) + (i >= ComponentCount ? ": missing from the table" : ": not in the file"));
            continue;
        }
        const WeaponComponent& ours = WeaponComponents[i];
        const std::vector<std::string>& g = game[i];
        const std::string& name = g.at(1);
        if (Weapons[ours.weapon].name != g.at(0)) problems.push_back(name + ": of " + Weapons[ours.weapon].name + ", the game's " + g.at(0));
        if (ours.hash != std::stoul(g.at(2), nullptr, 16)) problems.push_back(name + ": another hash");
        if (ours.hash != sim::HashKey(name)) problems.push_back(name + ": not GET_HASH_KEY of its name");
        // The file's kind column holds only camo or part, so a Default component is expected as a
        // part with its default column at 1.
        const std::string kind = ours.kind == ComponentKind::Camo ? "camo" : "part";
        const std::string isDefault = ours.kind == ComponentKind::Default ? "1" : "0";
        if (kind != g.at(4) || isDefault != g.at(3)) problems.push_back(name + ": another kind");
        const ComponentRange range = ComponentRanges[ours.weapon];
        // A weapon's range covers rows first up to, not including, first + count.
        if (i < range.first || i >= range.first + range.count) problems.push_back(name + ": outside its weapon's range");
    }
    std::size_t ranged = 0;
    for (const ComponentRange& range : ComponentRanges) ranged += range.count;
    // The ranges together must hold exactly as many rows as the table.
    EXPECT_EQ(ranged, ComponentCount);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
