#pragma once
// The clothes of the story characters. A new ped wears its model's defaults, so what the player
// chose for Michael, Franklin or Trevor in the game's shops is kept when a model change leaves them
// and worn again when the plugin makes the player that character once more; one the plugin never
// saw leave wears the defaults. Fixed records, one per character.
#include <cstdint>

#include "../catalogue/builtin_rows.h"
#include "../runtime/game_types.h"

constexpr int PedComponentCount = 12;
// The prop anchors: hats, glasses, ears, watches, bracelets.
inline constexpr std::int32_t PropAnchors[] = {0, 1, 2, 6, 7};
constexpr int PropAnchorCount = sizeof PropAnchors / sizeof PropAnchors[0];

struct Outfit {
    bool kept;
    std::int32_t drawable[PedComponentCount], texture[PedComponentCount], palette[PedComponentCount];
    std::int32_t prop[PropAnchorCount];  // -1: none
    std::int32_t propTexture[PropAnchorCount];
};

// By the character's place in StoryCharacters.
extern Outfit StoryOutfits[StoryCharacterCount];

// Before a model change leaves the ped, made of `model` (0: none the plugin can tell): keeps what
// it wears when that is a story character.
void KeepStoryOutfit(PedHandle ped, ModelHash model);
// Dresses the new ped of `model`: the story character's kept outfit, or the model's defaults.
void DressNewPed(PedHandle ped, ModelHash model);
