#include "player_model.h"

#include <string>

#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "freemode.h"
#include "loadout.h"
#include "model_load.h"
#include "outfits.h"
#include "voice.h"

KnownPed PlayerPedModel;

namespace {

// A ped the plugin made or patched is what it knows; any other is what the game reports.
ModelHash OwnModelOf(PedHandle ped) { return ped == PlayerPedModel.ped ? PlayerPedModel.model : GET_ENTITY_MODEL(ped); }

}  // namespace

void NotePatchedPed(PedHandle ped, ModelHash model) {
    // Patched before: the record no longer holds what the ped is made of.
    if (ped != PlayerPedModel.ped) PlayerPedModel = {ped, model};
}

bool ChangePlayerModel(const SkinEntry& entry) {
    const ModelHash hash = entry.modelHash;
    if (!LoadEntryModel(entry)) return false;
    // The new ped holds nothing and wears its model's defaults: what the old one carried is given
    // back to it, and a story character's clothes are kept for when they come back.
    const PedHandle old = PLAYER_PED_ID();
    Loadout carried;
    ReadLoadout(old, carried);
    KeepStoryOutfit(old, OwnModelOf(old));
    SET_PLAYER_MODEL(PLAYER_ID(), hash);
    PlayerPedModel = {PLAYER_PED_ID(), hash};
    DressNewPed(PlayerPedModel.ped, hash);
    if (const HeadBlend* face = FreemodeHeadBlend(hash)) SetHeadBlend(PLAYER_PED_ID(), *face);
    GiveLoadout(PLAYER_PED_ID(), carried);
    SET_MODEL_AS_NO_LONGER_NEEDED(hash);
    ShowNotification(("Skin: ~y~" + entry.name).c_str());
    AssignAmbientVoice(PLAYER_PED_ID());
    return true;
}
