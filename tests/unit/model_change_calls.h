#pragma once
// The natives of a player model change, as the simulated game describes them, for the tests that
// hold a change to its exact order.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/weapon_components.h"
#include "runtime/weapons.h"
#include "sim/world.h"

inline std::string Hex(std::uint32_t hash) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", hash);
    return text;
}

inline void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The game's moments, asked in every frame that a wait for a model goes on into, none running.
inline std::vector<std::string> MomentsAsked() {
    return {"IS_CUTSCENE_ACTIVE()", "IS_PLAYER_SWITCH_IN_PROGRESS()", "GET_IS_LOADING_SCREEN_ACTIVE()"};
}

// The wait for the model `h`: its request and `checks` checks whether it has loaded, each one that
// finds it not loaded followed by a frame's wait, after which the game's moments are asked.
inline std::vector<std::string> ModelLoadCalls(const std::string& h, int checks, bool loaded) {
    std::vector<std::string> calls = {"REQUEST_MODEL(" + h + ")"};
    for (int check = 1; check <= checks; ++check) {
        calls.push_back("HAS_MODEL_LOADED(" + h + ")");
        if (check < checks || !loaded) Append(calls, MomentsAsked());
    }
    return calls;
}

// What the ped the menu made the player reports, asked for the respawn watch.
inline std::vector<std::string> ReportAsked(std::int32_t ped) {
    return {"PLAYER_PED_ID()", "GET_ENTITY_MODEL(" + std::to_string(ped) + ")"};
}

// What the player is told the first time since the script's start that the plugin makes them a
// model that is no story character.
inline const std::string StoryNotice =
    "~y~Story on hold:~s~ no autosave, missions or calls until you are Michael, Franklin or Trevor again";

// Telling it, after asking what the new player ped `ped` reports.
inline std::vector<std::string> StoryNoticeTold(std::int32_t ped) {
    std::vector<std::string> calls = ReportAsked(ped);
    Append(calls, {"BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")", "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"" + StoryNotice + "\")",
                   "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)"});
    return calls;
}

// Asked by the menu before a model that is no story model is loaded, of the player ped `ped`, a
// story character: the model it reports, then whether the player is down, when the model would
// wait for the respawn.
inline std::vector<std::string> StoryCharacterAsked(std::int32_t ped) {
    const std::string p = std::to_string(ped);
    return {"PLAYER_PED_ID()", "GET_ENTITY_MODEL(" + p + ")", "PLAYER_ID()", "IS_PLAYER_PLAYING(0)"};
}

// What reading a ped's loadout asks of the ped `ped`, which holds the weapons `held` plain (no parts
// or tint, ordinary rounds): every weapon of the game's list, in its order; of each weapon held
// the ammo type it uses, the rounds of the first of each type, its tint when it takes more than
// one, and each part and camo it does not come with; then the weapon in hand, the armour and the
// health.
inline std::vector<std::string> LoadoutReads(std::int32_t ped, const std::vector<WeaponHash>& held) {
    const std::string p = std::to_string(ped);
    std::vector<std::string> calls = {"PLAYER_PED_ID()"};
    std::vector<AmmoType> counted;
    for (std::size_t row = 0; row < WeaponCount; ++row) {
        const Weapon& weapon = Weapons[row];
        const std::string w = p + ", " + Hex(weapon.hash);
        calls.push_back("HAS_PED_GOT_WEAPON(" + w + ", 0)");
        if (std::count(held.begin(), held.end(), weapon.hash) == 0) continue;
        if (weapon.ammo != AmmoType::None) {
            calls.push_back("GET_PED_AMMO_TYPE_FROM_WEAPON(" + w + ")");
            if (std::count(counted.begin(), counted.end(), weapon.ammo) == 0) calls.push_back("GET_AMMO_IN_PED_WEAPON(" + w + ")");
            counted.push_back(weapon.ammo);
        }
        if (weapon.tints > 1) calls.push_back("GET_PED_WEAPON_TINT_INDEX(" + w + ")");
        const ComponentRange range = ComponentRanges[row];
        for (std::size_t i = range.first; i < range.first + range.count; ++i) {
            if (WeaponComponents[i].kind == ComponentKind::Default) continue;
            calls.push_back("HAS_PED_GOT_WEAPON_COMPONENT(" + w + ", " + Hex(WeaponComponents[i].hash) + ")");
        }
    }
    Append(calls, {"GET_SELECTED_PED_WEAPON(" + p + ")", "GET_PED_ARMOUR(" + p + ")", "GET_ENTITY_HEALTH(" + p + ")",
                   "GET_PED_MAX_HEALTH(" + p + ")"});
    return calls;
}

// Leaving a story character's ped `ped` that wears no props: its 12 components and its 5 props read.
inline std::vector<std::string> StoryOutfitReads(std::int32_t ped) {
    const std::string p = std::to_string(ped);
    std::vector<std::string> calls;
    for (int c = 0; c < 12; ++c) {
        for (const char* part : {"DRAWABLE", "TEXTURE", "PALETTE"}) {
            calls.push_back(std::string("GET_PED_") + part + "_VARIATION(" + p + ", " + std::to_string(c) + ")");
        }
    }
    for (int anchor : {0, 1, 2, 6, 7}) calls.push_back("GET_PED_PROP_INDEX(" + p + ", " + std::to_string(anchor) + ", 0)");
    return calls;
}

// Becoming the model `h`: the player's ped `p` is new and wears its model's defaults, or a story
// character's kept outfit of the defaults (each component set, no props).
inline std::vector<std::string> NewPlayerPed(const std::string& h, const std::string& p, bool wearsKept = false) {
    std::vector<std::string> calls = {"PLAYER_ID()", "SET_PLAYER_MODEL(0, " + h + ")", "PLAYER_PED_ID()"};
    if (!wearsKept) calls.push_back("SET_PED_DEFAULT_COMPONENT_VARIATION(" + p + ")");
    for (int c = 0; wearsKept && c < 12; ++c) calls.push_back("SET_PED_COMPONENT_VARIATION(" + p + ", " + std::to_string(c) + ", 0, 0, 0)");
    return calls;
}

// The health set on the new ped `p` after its own maximum is asked.
inline std::vector<std::string> HealthGiven(const std::string& p, std::int32_t health) {
    return {"GET_PED_MAX_HEALTH(" + p + ")", "SET_ENTITY_HEALTH(" + p + ", " + std::to_string(health) + ", 0, 0x00000000)"};
}

// How a change that carries nothing leaves the old ped and dresses the new one.
struct Leaving {
    bool story = false;      // the old ped is a story character: its clothes are kept
    bool wearsKept = false;  // the new ped wears a story character's kept outfit, the defaults
    std::int32_t health = 200;  // set on the new ped; 0: none (the old ped was dead)
};

// A whole change to the human model `model`, named `name` in the feed, which loads after `checks`
// checks, from the ped `oldPed`, carrying nothing, to the ped `newPed`. A story model gets no
// voice; any other the male voice.
inline std::vector<std::string> ModelChange(std::uint32_t model, const std::string& name, int checks, std::int32_t oldPed,
                                            std::int32_t newPed, const Leaving& how) {
    const std::string h = Hex(model), p = std::to_string(newPed);
    std::vector<std::string> calls = ModelLoadCalls(h, checks, true);
    Append(calls, LoadoutReads(oldPed, {}));
    if (how.story) Append(calls, StoryOutfitReads(oldPed));
    Append(calls, NewPlayerPed(h, p, how.wearsKept));
    Append(calls, {"PLAYER_PED_ID()", "IS_PED_HUMAN(" + p + ")", "SET_PED_ARMOUR(" + p + ", 0)"});
    if (how.health != 0) Append(calls, HealthGiven(p, how.health));
    Append(calls, {
                      "SET_MODEL_AS_NO_LONGER_NEEDED(" + h + ")",
                      "BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
                      "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"Skin: ~y~" + name + "\")",
                      "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                      "PLAYER_PED_ID()",
                      "GET_ENTITY_MODEL(" + p + ")",
                  });
    // The voice asks for the story hashes one by one until one matches.
    for (const char* character : {"player_zero", "player_one", "player_two"}) {
        calls.push_back("GET_HASH_KEY(\"" + std::string(character) + "\")");
        if (sim::HashKey(character) == model) return calls;
    }
    Append(calls, {"IS_PED_MALE(" + p + ")", "SET_AMBIENT_VOICE_NAME(" + p + ", \"A_M_Y_BUSINESS_02_WHITE_FULL_01\")"});
    return calls;
}
