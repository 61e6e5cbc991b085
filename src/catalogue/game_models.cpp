/*
 * Binds the game's natives into the one ModelOracle the plan asks; neither function reads its
 * context pointer.
 */
#include "game_models.h"

#include "../runtime/natives.h"

namespace {

ModelHash HashOf(void*, const std::string& name) { return GET_HASH_KEY(name.c_str()); }

Verdict Answer(void*, const std::string&, ModelHash hash) {
    return IS_MODEL_VALID(hash) && IS_MODEL_IN_CDIMAGE(hash) && IS_MODEL_A_PED(hash) ? Verdict::Row : Verdict::Refused;
}

const ModelOracle Game{HashOf, Answer, nullptr};

}  // namespace

const ModelOracle& GameModels() { return Game; }
