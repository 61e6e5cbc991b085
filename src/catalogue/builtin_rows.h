#pragma once
// The rows every menu starts with, before any add-on ped.
#include "../runtime/game_types.h"

struct BuiltInRow {
    const char* displayName;
    const char* modelName;
    bool isPatch;
};

inline constexpr BuiltInRow BuiltInRows[] = {
    {"[PATCH] Story as Michael", "player_zero", true},
    {"[PATCH] Story as Franklin", "player_one", true},
    {"[PATCH] Story as Trevor", "player_two", true},
    {"Michael", "player_zero", false},
    {"Franklin", "player_one", false},
    {"Trevor", "player_two", false},
    {"MP Male", "mp_m_freemode_01", false},
    {"MP Female", "mp_f_freemode_01", false},
};

inline constexpr int BuiltInRowCount = sizeof BuiltInRows / sizeof BuiltInRows[0];

// The story characters, the only models the game respawns the player as in story mode: their model
// rows, with the hash GET_HASH_KEY gives for each row's model name.
struct StoryCharacter {
    const BuiltInRow* row;
    ModelHash model;
};

inline constexpr StoryCharacter StoryCharacters[] = {
    {&BuiltInRows[3], 0x0D7114C9},  // player_zero
    {&BuiltInRows[4], 0x9B22DBAF},  // player_one
    {&BuiltInRows[5], 0x9B810FA2},  // player_two
};
constexpr int StoryCharacterCount = sizeof StoryCharacters / sizeof StoryCharacters[0];

// The story character of a model; null for any other model.
inline const StoryCharacter* StoryCharacterOf(ModelHash model) {
    for (const StoryCharacter& character : StoryCharacters) {
        if (character.model == model) return &character;
    }
    return nullptr;
}
