#include "player_model.h"

#include <string>

#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "freemode.h"
#include "loadout.h"
#include "model_load.h"
#include "model_records.h"
#include "outfits.h"
#include "voice.h"

bool ChangePlayerModel(const SkinEntry& entry) {
    const ModelHash hash = entry.modelHash;
    if (!LoadEntryModel(entry)) return false;
    // The new ped holds nothing and wears its model's defaults: what the old one carried is given
    // back to it, and a story character's clothes are kept for when they come back.
    const PedHandle old = PLAYER_PED_ID();
    Loadout carried;
    ReadLoadout(old, carried);
    KeepStoryOutfit(old, StoryModelOfPed(old));
    SET_PLAYER_MODEL(PLAYER_ID(), hash);
    const PedHandle ped = PLAYER_PED_ID();
    NoteMadePed(ped, hash);
    DressNewPed(ped, hash);
    if (const HeadBlend* face = FreemodeHeadBlend(hash)) SetHeadBlend(PLAYER_PED_ID(), *face);
    GiveLoadout(PLAYER_PED_ID(), carried);
    SET_MODEL_AS_NO_LONGER_NEEDED(hash);
    ShowNotification(("Skin: ~y~" + entry.name).c_str());
    AssignAmbientVoice(PLAYER_PED_ID());
    return true;
}
