// The plugin's weapon table against the game's list, weapons.tsv (name, hash, group, ammo type,
// DLC), row by row.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/weapons.h"
#include "sim/world.h"

namespace {

struct GameWeapon {
    std::string name;
    std::uint32_t hash;
    std::string ammoType;
};

std::vector<GameWeapon> ReadGameWeapons() {
    std::ifstream in(GAME_DATA_DIR "/weapons.tsv");
    std::vector<GameWeapon> weapons;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string name, hash, group, ammo;
        std::getline(fields, name, '\t');
        std::getline(fields, hash, '\t');
        std::getline(fields, group, '\t');
        std::getline(fields, ammo, '\t');
        weapons.push_back({name, static_cast<std::uint32_t>(std::stoul(hash, nullptr, 16)), ammo});
    }
    return weapons;
}

TEST(WeaponTable, IsTheGamesListOfWeapons) {
    const std::vector<GameWeapon> game = ReadGameWeapons();
    ASSERT_FALSE(game.empty()) << "nothing read from " GAME_DATA_DIR "/weapons.tsv";
    std::vector<std::string> problems;
    std::set<std::string> ammoTypesUsed;
    for (std::size_t i = 0; i < game.size() || i < WeaponCount; ++i) {
        if (i >= WeaponCount) {
            problems.push_back(game[i].name + ": missing from the table");
            continue;
        }
        const Weapon& ours = Weapons[i];
        const std::string ammo = AmmoTypeNames[static_cast<std::size_t>(ours.ammo)];
        ammoTypesUsed.insert(ammo);
        if (i >= game.size()) {
            problems.push_back(std::string(ours.name) + ": not in weapons.tsv");
            continue;
        }
        const GameWeapon& g = game[i];
        if (ours.name != g.name) problems.push_back("row " + std::to_string(i) + ": " + ours.name + ", the game's " + g.name);
        if (ours.hash != g.hash) problems.push_back(g.name + ": another hash");
        if (ours.hash != sim::HashKey(g.name)) problems.push_back(g.name + ": not GET_HASH_KEY of its name");
        if (ammo != g.ammoType) problems.push_back(g.name + ": ammo type " + ammo + ", the game's " + g.ammoType);
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
    // Every ammo type named once and used.
    EXPECT_EQ(ammoTypesUsed.size(), AmmoTypeCount);
    EXPECT_EQ(UnarmedHash, sim::HashKey("WEAPON_UNARMED"));
}

}  // namespace
