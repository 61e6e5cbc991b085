#include "apply.h"

#include <cstring>
#include <string>

#include "../catalogue/catalogue.h"
#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "companions.h"
#include "player_model.h"
#include "respawn.h"
#include "story_notice.h"

namespace {

const std::size_t PedModelRecordOffset = 0x20;
const std::size_t ModelRecordHashOffset = 0x18;

void PatchActiveHash(const SkinEntry& entry) {
    const PedHandle handle = PLAYER_PED_ID();
    std::uint8_t* ped = getScriptHandleBaseAddress(handle);
    if (ped == nullptr) return;
    std::uint8_t* modelRecord;
    std::memcpy(&modelRecord, ped + PedModelRecordOffset, sizeof modelRecord);
    if (modelRecord == nullptr) return;
    // The 4 bytes GET_ENTITY_MODEL reports: what the player was, for the respawn watch, and what
    // their ped is made of, for whose clothes to keep, unless patched before.
    ModelHash before;
    std::memcpy(&before, modelRecord + ModelRecordHashOffset, sizeof before);
    NotePatchedPed(handle, before);
    std::memcpy(modelRecord + ModelRecordHashOffset, &entry.modelHash, sizeof entry.modelHash);
    NotePatch(before, entry.modelHash);
    ShowNotification(("~g~Spoofed active hash to: ~s~" + entry.name).c_str());
}

}  // namespace

void ApplySkinEntry(std::int32_t index, CompanionQuery companionAsked) {
    if (index < 0 || index >= SkinCount()) return;
    const SkinEntry& entry = SkinAt(index);
    if (entry.isPatch) {
        PatchActiveHash(entry);
    } else if (companionAsked()) {
        ToggleCompanion(entry);
    } else if (!HoldForRespawn(entry) && ChangePlayerModel(entry)) {
        WatchChosenModel(entry);
        TellWhatTheStoryLacks(entry.modelHash);
    }
}
