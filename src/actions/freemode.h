#pragma once
// The faces of the models whose face is not part of the model: the online freemode models, as the
// table of built-in rows (builtin_rows.h) marks them.
#include <cstdint>

#include "../runtime/game_types.h"

// Face shapes and skins of three parents and how they mix, in SET_PED_HEAD_BLEND_DATA's order.
struct HeadBlend {
    std::int32_t shapeFirst, shapeSecond, shapeThird;
    std::int32_t skinFirst, skinSecond, skinThird;
    float shapeMix, skinMix, thirdMix;
    bool isParent;
};

// Without a head blend the game draws either freemode model with a man's face. The blend that
// gives a ped of the model a face of its own sex; null for every other model, which needs none.
// Callers pass the model the entry names: the hash a ped reports may have been patched.
const HeadBlend* FreemodeHeadBlend(ModelHash model);
void SetHeadBlend(PedHandle ped, const HeadBlend& blend);
