#pragma once
// The model record of a ped: the game object's pointer at 0x20 to its model's record, the 32-bit
// hash at 0x18 of it, which GET_ENTITY_MODEL reports and the active-hash patch overwrites for every
// ped of the model. A ped is told to be Michael, Franklin or Trevor by its record, once the plugin
// knows that record as the character's own: a patch makes any record report any hash.
#include <cstdint>

#include "../catalogue/builtin_rows.h"
#include "../runtime/game_types.h"

// The ped's model record; null when the ped has no game object, or the object no record.
std::uint8_t* ModelRecordOf(PedHandle ped);
ModelHash RecordedModel(const std::uint8_t* record);
void WriteRecordedModel(std::uint8_t* record, ModelHash model);

// What the plugin knows of the story characters' records, by the character's place in
// StoryCharacters: each one's own record, once seen, and whether it ever wrote that character's
// hash into a record, after which a record that reports the character may be another's.
struct StoryRecords {
    const std::uint8_t* own[StoryCharacterCount];
    bool patchedTo[StoryCharacterCount];
};
extern StoryRecords KnownStoryRecords;

// After the plugin made the ped of `model`, which therefore has that model's own record.
void NoteMadePed(PedHandle ped, ModelHash model);
// Before a patch writes `after` into the record that holds `before`.
void NoteRecordPatched(const std::uint8_t* record, ModelHash before, ModelHash after);
// The story character the ped is made of; 0 for any other model, and for a ped the plugin cannot
// tell: one without a record, or one reporting a character whose hash a patch wrote before the
// plugin saw the character's own record.
ModelHash StoryModelOfPed(PedHandle ped);
