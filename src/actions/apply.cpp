#include "apply.h"

#include <cstring>
#include <string>

#include "../catalogue/catalogue.h"
#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "companions.h"
#include "player_model.h"
#include "respawn.h"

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
    ModelHash model;
    std::memcpy(&model, modelRecord + ModelRecordHashOffset, sizeof model);
    NotePatchedPed(handle, model);
    std::memcpy(modelRecord + ModelRecordHashOffset, &entry.modelHash, sizeof entry.modelHash);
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
    }
}
