#include "freemode.h"

#include "../catalogue/builtin_rows.h"
#include "../runtime/natives.h"

namespace {

// Parents 0-20 are men and 21-41 women; an even mix of two alike gives a plain face of that sex.
const HeadBlend MaleFace = {0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.0f, false};
const HeadBlend FemaleFace = {21, 21, 0, 21, 21, 0, 0.5f, 0.5f, 0.0f, false};

}  // namespace

const HeadBlend* FreemodeHeadBlend(ModelHash model) {
    const BuiltInRow* row = ModelRowOf(model);
    if (row == nullptr) return nullptr;
    switch (row->face) {
        case Face::MaleBlend: return &MaleFace;
        case Face::FemaleBlend: return &FemaleFace;
        case Face::OfTheModel: break;
    }
    return nullptr;
}

void SetHeadBlend(PedHandle ped, const HeadBlend& blend) {
    SET_PED_HEAD_BLEND_DATA(ped, blend.shapeFirst, blend.shapeSecond, blend.shapeThird, blend.skinFirst,
                            blend.skinSecond, blend.skinThird, blend.shapeMix, blend.skinMix, blend.thirdMix,
                            blend.isParent);
}
