#pragma once
// The game's own value types, as its natives take and give them.
#include <cstdint>

typedef std::uint32_t ModelHash;
typedef std::int32_t PedHandle;
typedef std::int32_t PlayerId;
typedef std::uint32_t WeaponHash;
typedef std::uint32_t ComponentHash;  // a weapon's part or camo
typedef std::uint32_t AmmoHash;       // an ammo type
typedef std::uint32_t RelationshipGroupHash;

struct Vector3 {
    float x;
    float y;
    float z;
};
