#include "player_model.h"

#include <string>

#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "freemode.h"
#include "loadout.h"
#include "model_load.h"
#include "voice.h"

bool ChangePlayerModel(const SkinEntry& entry) {
    const ModelHash hash = entry.modelHash;
    if (!LoadEntryModel(entry)) return false;
    // The new ped holds nothing: what the old one carried is given back to it.
    Loadout carried;
    ReadLoadout(PLAYER_PED_ID(), carried);
    SET_PLAYER_MODEL(PLAYER_ID(), hash);
    SET_PED_DEFAULT_COMPONENT_VARIATION(PLAYER_PED_ID());
    if (const HeadBlend* face = FreemodeHeadBlend(hash)) SetHeadBlend(PLAYER_PED_ID(), *face);
    GiveLoadout(PLAYER_PED_ID(), carried);
    SET_MODEL_AS_NO_LONGER_NEEDED(hash);
    ShowNotification(("Skin: ~y~" + entry.name).c_str());
    AssignAmbientVoice(PLAYER_PED_ID());
    return true;
}
