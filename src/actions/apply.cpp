#include "apply.h"

#include <cstring>
#include <string>

#include "../catalogue/catalogue.h"
#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "companions.h"
#include "freemode.h"
#include "loadout.h"
#include "model_load.h"
#include "voice.h"

namespace {

const std::size_t PedModelRecordOffset = 0x20;
const std::size_t ModelRecordHashOffset = 0x18;

void NotifyWithName(const char* literal, const std::string& name) { ShowNotification((literal + name).c_str()); }

void PatchActiveHash(const SkinEntry& entry) {
    std::uint8_t* ped = getScriptHandleBaseAddress(PLAYER_PED_ID());
    if (ped == nullptr) return;
    std::uint8_t* modelRecord;
    std::memcpy(&modelRecord, ped + PedModelRecordOffset, sizeof modelRecord);
    if (modelRecord == nullptr) return;
    std::memcpy(modelRecord + ModelRecordHashOffset, &entry.modelHash, sizeof entry.modelHash);
    NotifyWithName("~g~Spoofed active hash to: ~s~", entry.name);
}

void ChangePlayerModel(const SkinEntry& entry) {
    const ModelHash hash = entry.modelHash;
    if (!LoadEntryModel(entry)) return;
    // The new ped holds nothing: what the old one carried is given back to it.
    Loadout carried;
    ReadLoadout(PLAYER_PED_ID(), carried);
    SET_PLAYER_MODEL(PLAYER_ID(), hash);
    SET_PED_DEFAULT_COMPONENT_VARIATION(PLAYER_PED_ID());
    if (const HeadBlend* face = FreemodeHeadBlend(hash)) SetHeadBlend(PLAYER_PED_ID(), *face);
    GiveLoadout(PLAYER_PED_ID(), carried);
    SET_MODEL_AS_NO_LONGER_NEEDED(hash);
    NotifyWithName("Skin: ~y~", entry.name);
    AssignAmbientVoice(PLAYER_PED_ID());
}

}  // namespace

void ApplySkinEntry(std::int32_t index, CompanionQuery companionAsked) {
    if (index < 0 || index >= SkinCount()) return;
    const SkinEntry& entry = SkinAt(index);
    if (entry.isPatch) {
        PatchActiveHash(entry);
    } else if (companionAsked()) {
        ToggleCompanion(entry);
    } else {
        ChangePlayerModel(entry);
    }
}
