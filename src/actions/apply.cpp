#include "apply.h"

#include <string>

#include "../catalogue/catalogue.h"
#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "companions.h"
#include "model_records.h"
#include "player_model.h"
#include "respawn.h"
#include "story_notice.h"

namespace {

void PatchActiveHash(const SkinEntry& entry) {
    std::uint8_t* record = ModelRecordOf(PLAYER_PED_ID());
    // Said, not skipped in silence: no object or no model record is the first sign that the
    // offsets taken on trust (docs/trust.md) do not hold for this game.
    if (record == nullptr) {
        ShowNotification(("~r~Patch failed: ~s~" + entry.name).c_str());
        return;
    }
    // What GET_ENTITY_MODEL reported: what the player was, for the respawn watch and for telling
    // the story characters' records.
    const ModelHash before = RecordedModel(record);
    NoteRecordPatched(record, before, entry.modelHash);
    WriteRecordedModel(record, entry.modelHash);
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
