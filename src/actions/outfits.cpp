/*
 * Keeps one Outfit per story character, filled from the ped's component and prop variations as it
 * leaves, and put back on a new ped of that model. A character with no kept outfit, and any other
 * model, gets the model's default components.
 */
#include "outfits.h"

#include "../runtime/natives.h"

Outfit StoryOutfits[StoryCharacterCount];

namespace {

Outfit* OutfitOf(ModelHash model) {
    const StoryCharacter* character = StoryCharacterOf(model);
    return character != nullptr ? &StoryOutfits[character - StoryCharacters] : nullptr;
}

}  // namespace

void KeepStoryOutfit(PedHandle ped, ModelHash model) {
    Outfit* outfit = OutfitOf(model);
    if (outfit == nullptr) return;
    for (std::int32_t c = 0; c < PedComponentCount; ++c) {
        outfit->drawable[c] = GET_PED_DRAWABLE_VARIATION(ped, c);
        outfit->texture[c] = GET_PED_TEXTURE_VARIATION(ped, c);
        outfit->palette[c] = GET_PED_PALETTE_VARIATION(ped, c);
    }
    for (int p = 0; p < PropAnchorCount; ++p) {
        outfit->prop[p] = GET_PED_PROP_INDEX(ped, PropAnchors[p], 0);
        // A prop texture is asked only where a prop is worn; an empty anchor stores 0.
        outfit->propTexture[p] = outfit->prop[p] >= 0 ? GET_PED_PROP_TEXTURE_INDEX(ped, PropAnchors[p]) : 0;
    }
    outfit->kept = true;
}

void DressNewPed(PedHandle ped, ModelHash model) {
    const Outfit* outfit = OutfitOf(model);
    if (outfit == nullptr || !outfit->kept) {
        SET_PED_DEFAULT_COMPONENT_VARIATION(ped);
        return;
    }
    for (std::int32_t c = 0; c < PedComponentCount; ++c) {
        SET_PED_COMPONENT_VARIATION(ped, c, outfit->drawable[c], outfit->texture[c], outfit->palette[c]);
    }
    // A new ped wears no props.
    for (int p = 0; p < PropAnchorCount; ++p) {
        // An anchor kept as -1 is skipped, since the new ped already has nothing there.
        if (outfit->prop[p] >= 0) SET_PED_PROP_INDEX(ped, PropAnchors[p], outfit->prop[p], outfit->propTexture[p], true, 0);
    }
}
