#include "voice.h"

#include "../runtime/natives.h"
#include "freemode.h"

void AssignAmbientVoice(PedHandle ped) {
    const ModelHash model = GET_ENTITY_MODEL(ped);
    // One hash per story model, fetched only when the one before did not match.
    if (model == GET_HASH_KEY("player_zero")) return;
    if (model == GET_HASH_KEY("player_one")) return;
    if (model == GET_HASH_KEY("player_two")) return;

    const char* voice;
    if (model == FreemodeMaleHash) {
        voice = "A_M_M_BUSINESS_01_WHITE_FULL_01";
    } else if (model == FreemodeFemaleHash) {
        voice = "S_F_Y_HOOKER_01_WHITE_FULL_01";
    } else if (IS_PED_MALE(ped)) {
        voice = "a_m_y_business_02";
    } else {
        voice = "S_F_Y_HOOKER_01_WHITE_FULL_01";
    }
    SET_AMBIENT_VOICE_NAME(ped, voice);
}
