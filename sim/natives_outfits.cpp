// The natives of what a ped wears: its components and its props.
#include "native_handlers.h"

namespace sim {
namespace {

// Components are indexed 0 to PedComponents - 1; negative indexes are rejected.
bool IsComponent(std::int32_t component) { return component >= 0 && component < PedComponents; }

// A component's drawable, texture or palette; 0 for one that is no component.
std::int32_t Variation(World& w, const std::uint64_t* a, std::int32_t (Clothes::*part)[PedComponents]) {
    // The member pointer picks the drawable, texture or palette array. A missing ped also gives 0.
    Ped* p = LivePed(w, I(a[0]));
    return p != nullptr && IsComponent(I(a[1])) ? (p->clothes.*part)[I(a[1])] : 0;
}

// Props are keyed by the anchor in argument 2. Returns null for a missing ped or an empty anchor,
// and the getters turn null into -1.
const Prop* PropAt(World& w, const std::uint64_t* a) {
    Ped* p = LivePed(w, I(a[0]));
    if (p == nullptr) return nullptr;
    auto found = p->clothes.props.find(I(a[1]));
    return found != p->clothes.props.end() ? &found->second : nullptr;
}

const NativeInfo OutfitNativesTable[] = {
    {0x67F3780DD425D4FC, "GET_PED_DRAWABLE_VARIATION", "ii",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         SetInt(r, static_cast<std::uint32_t>(Variation(w, a, &Clothes::drawable)));
     }},
    {0x04A355E041E004E6, "GET_PED_TEXTURE_VARIATION", "ii",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         SetInt(r, static_cast<std::uint32_t>(Variation(w, a, &Clothes::texture)));
     }},
    {0xE3DD5F2A84B42281, "GET_PED_PALETTE_VARIATION", "ii",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         SetInt(r, static_cast<std::uint32_t>(Variation(w, a, &Clothes::palette)));
     }},
    {0x262B14F48D29DE80, "SET_PED_COMPONENT_VARIATION", "iiiii",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         const std::int32_t c = I(a[1]);
         // A missing ped or bad component is ignored silently. The three values are stored without
         // range checks.
         if (p == nullptr || !IsComponent(c)) return;
         p->clothes.drawable[c] = I(a[2]);
         p->clothes.texture[c] = I(a[3]);
         p->clothes.palette[c] = I(a[4]);
     }},
    {0x898CC20EA75BACD8, "GET_PED_PROP_INDEX", "iii",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         const Prop* prop = PropAt(w, a);
         // -1 marks an empty anchor, so it cannot be confused with drawable 0.
         SetInt(r, static_cast<std::uint32_t>(prop != nullptr ? prop->drawable : -1));
     }},
    {0xE131A28626F81AB2, "GET_PED_PROP_TEXTURE_INDEX", "ii",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         const Prop* prop = PropAt(w, a);
         SetInt(r, static_cast<std::uint32_t>(prop != nullptr ? prop->texture : -1));
     }},
    {0x93376B65A266EB5F, "SET_PED_PROP_INDEX", "iiiibi",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         // The anchor must pass Clothes::IsAnchor. A negative drawable is ignored and leaves any
         // existing prop in place.
         if (p == nullptr || !Clothes::IsAnchor(I(a[1])) || I(a[2]) < 0) return;
         // Replaces any prop already on that anchor. The last two arguments are checked by
         // CallNative but not read here.
         p->clothes.props[I(a[1])] = Prop{I(a[2]), I(a[3])};
     }},
};

}  // namespace

const NativeGroup OutfitNatives = TableOf(OutfitNativesTable);

}  // namespace sim
