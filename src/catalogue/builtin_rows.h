#pragma once
// The rows every menu starts with, before any add-on ped, and all the plugin knows of their models:
// the one table of the models it treats apart. The patch rows, voices, faces and the respawn read
// it, by a row's role rather than its place; a row's place here is its place in the menu.
#include "../runtime/game_types.h"

// What a model row's model is to the plugin.
enum class ModelRole : unsigned char {
    Story,     // Michael, Franklin or Trevor: the only models the game respawns the player as in
               // story mode; they keep the voice the game gives them
    Freemode,  // an online freemode model: its face comes from a head blend, its voice from its row
    Plain,     // any other ped: its own face, a voice by its sex
};

// The face a model row's peds are given: their model's own, or a head blend of one sex (without
// one the game draws either freemode model with a man's face).
enum class Face : unsigned char { OfTheModel, MaleBlend, FemaleBlend };

struct BuiltInRow {
    const char* displayName;
    const char* modelName;
    ModelHash model;    // what GET_HASH_KEY gives for modelName (a test holds them together)
    bool isPatch;       // a [PATCH] row: it writes the story character's hash, it is no model row
    ModelRole role;
    const char* voice;  // the voice its peds are given; null: the game's (Story) or one by sex (Plain)
    Face face;
};

inline constexpr BuiltInRow BuiltInRows[] = {
    {"[PATCH] Story as Michael", "player_zero", 0x0D7114C9, true, ModelRole::Story, nullptr, Face::OfTheModel},
    {"[PATCH] Story as Franklin", "player_one", 0x9B22DBAF, true, ModelRole::Story, nullptr, Face::OfTheModel},
    {"[PATCH] Story as Trevor", "player_two", 0x9B810FA2, true, ModelRole::Story, nullptr, Face::OfTheModel},
    {"Michael", "player_zero", 0x0D7114C9, false, ModelRole::Story, nullptr, Face::OfTheModel},
    {"Franklin", "player_one", 0x9B22DBAF, false, ModelRole::Story, nullptr, Face::OfTheModel},
    {"Trevor", "player_two", 0x9B810FA2, false, ModelRole::Story, nullptr, Face::OfTheModel},
    // A voice is named after a ped model with its ethnicity and set; a model's own name is none.
    {"MP Male", "mp_m_freemode_01", 0x705E61F2, false, ModelRole::Freemode, "A_M_M_BUSINESS_01_WHITE_FULL_01",
     Face::MaleBlend},
    {"MP Female", "mp_f_freemode_01", 0x9C9EFFD8, false, ModelRole::Freemode, "S_F_Y_HOOKER_01_WHITE_FULL_01",
     Face::FemaleBlend},
};

inline constexpr int BuiltInRowCount = sizeof BuiltInRows / sizeof BuiltInRows[0];

// The model row of a model: the first row of the table that is no patch and names it; null for a
// model the table does not name.
constexpr const BuiltInRow* ModelRowOf(ModelHash model) {
    for (const BuiltInRow& row : BuiltInRows) {
        if (!row.isPatch && row.model == model) return &row;
    }
    return nullptr;
}

// The story characters, the only models the game respawns the player as in story mode: their model
// rows, in the table's order, found by their role rather than by their place.
struct StoryCharacter {
    const BuiltInRow* row;
    ModelHash model;
};

constexpr bool IsStoryRow(const BuiltInRow& row) { return !row.isPatch && row.role == ModelRole::Story; }

constexpr StoryCharacter StoryCharacterAt(int n) {
    for (const BuiltInRow& row : BuiltInRows) {
        if (IsStoryRow(row) && n-- == 0) return StoryCharacter{&row, row.model};
    }
    return StoryCharacter{nullptr, 0};
}

constexpr int StoryRowCount() {
    int count = 0;
    for (const BuiltInRow& row : BuiltInRows) count += IsStoryRow(row) ? 1 : 0;
    return count;
}

inline constexpr StoryCharacter StoryCharacters[] = {StoryCharacterAt(0), StoryCharacterAt(1), StoryCharacterAt(2)};
constexpr int StoryCharacterCount = sizeof StoryCharacters / sizeof StoryCharacters[0];
static_assert(StoryRowCount() == StoryCharacterCount, "the game has three story characters: one model row each");

// The story character of a model; null for any other model.
inline const StoryCharacter* StoryCharacterOf(ModelHash model) {
    for (const StoryCharacter& character : StoryCharacters) {
        if (character.model == model) return &character;
    }
    return nullptr;
}
