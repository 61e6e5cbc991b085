/*
 * Reads and writes the model hash in a ped's model record at fixed offsets, and keeps
 * KnownStoryRecords. A story character's own record is learnt when the plugin makes that
 * character's ped, or when a record reports the character while no patch has written that
 * character's hash. StoryModelOfPed matches the ped's record against the learnt ones first, and
 * only then learns from what the record reports.
 */
#include "model_records.h"

#include <cstddef>
#include <cstring>

#include "../runtime/platform.h"

StoryRecords KnownStoryRecords;

namespace {

// Taken on trust, with the game builds they are known for: docs/trust.md.
const std::size_t PedModelRecordOffset = 0x20;
const std::size_t ModelRecordHashOffset = 0x18;

// The story character of a hash, by its place in StoryCharacters; -1 for none.
int StoryIndexOf(ModelHash model) {
    const StoryCharacter* character = StoryCharacterOf(model);
    // The pointer difference is the place in StoryCharacters: the third character gives 2.
    return character != nullptr ? static_cast<int>(character - StoryCharacters) : -1;
}

bool KnownAsStory(const std::uint8_t* record) {
    for (const std::uint8_t* own : KnownStoryRecords.own) {
        if (own == record) return true;
    }
    return false;
}

// A record that reports a character is that character's own while the plugin has written the
// character's hash nowhere: learnt then.
void Learn(const std::uint8_t* record, int character) {
    // Nothing is learnt for a hash of no character, a character already known, or one whose hash a
    // patch wrote, since a record reporting it may then be another model's.
    if (character < 0 || KnownStoryRecords.own[character] != nullptr || KnownStoryRecords.patchedTo[character]) return;
    // A record already known as one character's own is never claimed for a second.
    if (!KnownAsStory(record)) KnownStoryRecords.own[character] = record;
}

}  // namespace

std::uint8_t* ModelRecordOf(PedHandle ped) {
    std::uint8_t* object = getScriptHandleBaseAddress(ped);
    if (object == nullptr) return nullptr;
    std::uint8_t* record;
    std::memcpy(&record, object + PedModelRecordOffset, sizeof record);
    return record;
}

ModelHash RecordedModel(const std::uint8_t* record) {
    ModelHash model;
    std::memcpy(&model, record + ModelRecordHashOffset, sizeof model);
    return model;
}

void WriteRecordedModel(std::uint8_t* record, ModelHash model) {
    std::memcpy(record + ModelRecordHashOffset, &model, sizeof model);
}

void NoteMadePed(PedHandle ped, ModelHash model) {
    const int character = StoryIndexOf(model);
    if (character < 0) return;
    if (const std::uint8_t* record = ModelRecordOf(ped)) KnownStoryRecords.own[character] = record;
}

void NoteRecordPatched(const std::uint8_t* record, ModelHash before, ModelHash after) {
    Learn(record, StoryIndexOf(before));
    const int character = StoryIndexOf(after);
    if (character >= 0) KnownStoryRecords.patchedTo[character] = true;
}

ModelHash StoryModelOfPed(PedHandle ped) {
    const std::uint8_t* record = ModelRecordOf(ped);
    if (record == nullptr) return 0;
    for (int i = 0; i < StoryCharacterCount; ++i) {
        // Learnt records win over what a record reports, which a patch may have changed.
        if (KnownStoryRecords.own[i] == record) return StoryCharacters[i].model;
    }
    const int character = StoryIndexOf(RecordedModel(record));
    Learn(record, character);
    // After Learn, a reported character counts only if this record is now its own.
    return character >= 0 && KnownStoryRecords.own[character] == record ? StoryCharacters[character].model : 0;
}
