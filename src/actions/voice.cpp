#include "voice.h"

#include "../runtime/natives.h"
#include "freemode.h"

void AssignAmbientVoice(PedHandle ped) {
    const ModelHash model = GET_ENTITY_MODEL(ped);
    // One hash per story model, fetched only when the one before did not match.
    if (model == GET_HASH_KEY("player_zero")) return;
    if (model == GET_HASH_KEY("player_one")) return;
    if (model == GET_HASH_KEY("player_two")) return;

    // A voice is named after a ped model with its ethnicity and set; a model's own name is none.
    const char* voice;
    if (model == FreemodeMaleHash) {
        voice = "A_M_M_BUSINESS_01_WHITE_FULL_01";
    } else if (model == FreemodeFemaleHash) {
        voice = "S_F_Y_HOOKER_01_WHITE_FULL_01";
    } else if (IS_PED_MALE(ped)) {
        voice = "A_M_Y_BUSINESS_02_WHITE_FULL_01";
    } else {
        voice = "S_F_Y_HOOKER_01_WHITE_FULL_01";
    }
    SET_AMBIENT_VOICE_NAME(ped, voice);
}
