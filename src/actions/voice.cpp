#include "voice.h"

#include "../catalogue/builtin_rows.h"
#include "../runtime/natives.h"

void AssignAmbientVoice(PedHandle ped) {
    const ModelHash model = GET_ENTITY_MODEL(ped);
    // The story models keep the game's voice. One hash per story model, asked of the game only
    // when the one before did not match.
    for (const StoryCharacter& character : StoryCharacters) {
        if (model == GET_HASH_KEY(character.row->modelName)) return;
    }
    // A voice is named after a ped model with its ethnicity and set; a model's own name is none.
    const char* voice;
    const BuiltInRow* row = ModelRowOf(model);
    if (row != nullptr && row->voice != nullptr) {
        voice = row->voice;
    } else if (IS_PED_MALE(ped)) {
        voice = "A_M_Y_BUSINESS_02_WHITE_FULL_01";
    } else {
        voice = "S_F_Y_HOOKER_01_WHITE_FULL_01";
    }
    SET_AMBIENT_VOICE_NAME(ped, voice);
}
