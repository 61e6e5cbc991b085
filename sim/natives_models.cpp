// The natives of models: their hashes, what the game knows of them, and their streaming.
#include "native_handlers.h"

namespace sim {
namespace {

// Each handler reads its hash argument through H, the low 32 bits of slot 0. An unknown hash
// answers 0 or is ignored.
const NativeInfo ModelNativesTable[] = {
    {0xD24D37CC275948CC, "GET_HASH_KEY", "t",
     [](World&, const std::uint64_t* a, std::uint64_t* r) { SetInt(r, HashKey(T(a[0]))); }},
    {0xC0296A2EDF545E92, "IS_MODEL_VALID", "h",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Model* m = FindModel(w, H(a[0]));
         SetInt(r, m != nullptr && m->valid ? 1 : 0);
     }},
    {0x35B9E0803292B641, "IS_MODEL_IN_CDIMAGE", "h",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Model* m = FindModel(w, H(a[0]));
         SetInt(r, m != nullptr && m->inCdImage ? 1 : 0);
     }},
    {0x75816577FEA6DAD5, "IS_MODEL_A_PED", "h",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Model* m = FindModel(w, H(a[0]));
         SetInt(r, m != nullptr && IsPed(*m) ? 1 : 0);
     }},
    {0x963D27A58DF860AC, "REQUEST_MODEL", "h",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Model* m = FindModel(w, H(a[0]));
         // Unknown, invalid or not-in-image models are ignored and left out of the request count.
         if (m == nullptr || !m->valid || !m->inCdImage) return;
         ++m->requests;
         // A repeat request is counted but does not restart the countdown.
         if (m->requested) return;
         m->requested = true;
         m->framesLeft = m->framesToLoad;
         // A model that takes 0 frames is loaded as soon as it is requested.
         if (m->framesToLoad == 0) m->loaded = true;
     }},
    {0x98A4EB5D89A0C952, "HAS_MODEL_LOADED", "h",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Model* m = FindModel(w, H(a[0]));
         SetInt(r, m != nullptr && m->loaded ? 1 : 0);
     }},
    {0xE532F5D78798DAAB, "SET_MODEL_AS_NO_LONGER_NEEDED", "h",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Model* m = FindModel(w, H(a[0]));
         // A release counts even without a request. It clears both flags, so the next request
         // starts loading again from framesToLoad.
         if (m == nullptr) return;
         ++m->releases;
         m->requested = false;
         m->loaded = false;
     }},
};

}  // namespace

const NativeGroup ModelNatives = TableOf(ModelNativesTable);

}  // namespace sim
