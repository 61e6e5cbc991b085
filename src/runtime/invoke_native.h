#pragma once
// Calling a game native through the script hook: init with the hash, one 64-bit slot per
// argument, call, and copy the result out before anything else talks to the script hook.
#include <cstdint>
#include <cstring>

#include "game_types.h"
#include "platform.h"

inline std::uint64_t ToNativeSlot(std::int32_t value) { return static_cast<std::uint32_t>(value); }
inline std::uint64_t ToNativeSlot(std::uint32_t value) { return value; }
inline std::uint64_t ToNativeSlot(bool value) { return value ? 1u : 0u; }
inline std::uint64_t ToNativeSlot(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline std::uint64_t ToNativeSlot(const char* text) { return reinterpret_cast<std::uintptr_t>(text); }
inline std::uint64_t ToNativeSlot(PedHandle* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

template <typename Result>
Result ReadNativeResult(const std::uint64_t* slots);

template <>
inline void ReadNativeResult<void>(const std::uint64_t*) {}
template <>
inline std::int32_t ReadNativeResult<std::int32_t>(const std::uint64_t* slots) {
    std::int32_t value;
    std::memcpy(&value, slots, sizeof value);
    return value;
}
template <>
inline std::uint32_t ReadNativeResult<std::uint32_t>(const std::uint64_t* slots) {
    std::uint32_t value;
    std::memcpy(&value, slots, sizeof value);
    return value;
}
template <>
inline bool ReadNativeResult<bool>(const std::uint64_t* slots) {
    return ReadNativeResult<std::uint32_t>(slots) != 0;
}
template <>
inline float ReadNativeResult<float>(const std::uint64_t* slots) {
    float value;
    std::memcpy(&value, slots, sizeof value);
    return value;
}
template <>
inline Vector3 ReadNativeResult<Vector3>(const std::uint64_t* slots) {
    Vector3 v;
    std::memcpy(&v.x, slots + 0, sizeof v.x);
    std::memcpy(&v.y, slots + 1, sizeof v.y);
    std::memcpy(&v.z, slots + 2, sizeof v.z);
    return v;
}

template <typename Result, typename... Args>
Result InvokeNative(std::uint64_t hash, Args... args) {
    nativeInit(hash);
    // Pushes are sequenced left to right by the comma fold, so slots arrive in parameter order.
    ((void)nativePush64(ToNativeSlot(args)), ...);
    return ReadNativeResult<Result>(nativeCall());
}
