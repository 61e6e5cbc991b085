#pragma once
// What each file of the simulated natives shares: a native's row (its hash, name, argument kinds
// as in NativeSignature and its handler over the world), the tables they form, and the reading of
// argument slots. The protocol in natives.cpp looks a hash up across every table.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sim/table.h"
#include "sim/world.h"

namespace sim {

typedef void (*NativeHandler)(World& w, const std::uint64_t* args, std::uint64_t* results);

struct NativeInfo {
    std::uint64_t hash;
    const char* name;
    const char* kinds;
    NativeHandler handler;
};

typedef Table<NativeInfo> NativeGroup;

extern const NativeGroup ScreenNatives;  // natives_screen.cpp
extern const NativeGroup ModelNatives;   // natives_models.cpp
extern const NativeGroup PedNatives;     // natives_peds.cpp
extern const NativeGroup WeaponNatives;  // natives_weapons.cpp
extern const NativeGroup HealthNatives;  // natives_health.cpp
extern const NativeGroup OutfitNatives;  // natives_outfits.cpp
extern const NativeGroup MomentNatives;  // natives_moments.cpp

inline std::int32_t I(std::uint64_t slot) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(slot)); }
inline std::uint32_t H(std::uint64_t slot) { return static_cast<std::uint32_t>(slot); }
inline const char* T(std::uint64_t slot) { return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(slot)); }
// A 32-bit result fills the low half of its slot only; the upper half keeps what was there.
inline void SetInt(std::uint64_t* results, std::uint32_t value) { std::memcpy(results, &value, sizeof value); }
inline void SetFloat(std::uint64_t* slot, float value) { std::memcpy(slot, &value, sizeof value); }

inline Model* FindModel(World& w, std::uint32_t hash) {
    auto it = w.models.find(hash);
    return it == w.models.end() ? nullptr : &it->second;
}

inline bool IsPed(const Model& m) { return m.kind == ModelKind::Human || m.kind == ModelKind::Animal; }

inline Ped* LivePed(World& w, std::int32_t handle) {
    Ped* p = w.FindPed(handle);
    return p != nullptr && p->exists ? p : nullptr;
}

}  // namespace sim
