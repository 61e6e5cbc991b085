#include "companions.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "freemode.h"
#include "model_load.h"
#include "voice.h"

std::unordered_map<ModelHash, PedHandle> CompanionRegistry;

namespace {

const float DegreesToRadians = 0.017453292f;
const float SpawnDistance = 2.5f;
const float GroupSeparationRange = 50.0f;
const std::int32_t CompanionPedType = 4;

// The registry's place the watch looks at next.
std::size_t WatchedNext = 0;

// A companion who died stays a body, a mission entity in the player's group, until the plugin
// lets go of it: out of the group, so that it takes no place there, and back to the game, which
// then cleans it up. One the game has deleted leaves only its entry. Either way the entry goes;
// true when the companion lives and stays.
bool KeepIfAlive(std::unordered_map<ModelHash, PedHandle>::iterator at) {
    const PedHandle ped = at->second;
    if (DOES_ENTITY_EXIST(ped)) {
        if (!IS_PED_DEAD_OR_DYING(ped, true)) return true;
        REMOVE_PED_FROM_GROUP(ped);
        PedHandle body = ped;  // the game is handed a variable of its own, never the registry's
        SET_PED_AS_NO_LONGER_NEEDED(&body);
    }
    CompanionRegistry.erase(at);
    return false;
}

void LetGoOfBodies() {
    for (auto at = CompanionRegistry.begin(); at != CompanionRegistry.end();) {
        const auto next = std::next(at);
        KeepIfAlive(at);
        at = next;
    }
}

void RemoveCompanion(const SkinEntry& entry) {
    // DELETE_PED clears the variable it is given; the registry's copy must not be that variable.
    PedHandle ped = CompanionRegistry.find(entry.modelHash)->second;
    SET_ENTITY_AS_MISSION_ENTITY(ped, true, true);
    DELETE_PED(&ped);
    CompanionRegistry.erase(entry.modelHash);
    ShowNotification(("~r~Removed: ~s~" + entry.name).c_str());
}

void SpawnCompanion(const SkinEntry& entry) {
    const ModelHash hash = entry.modelHash;
    if (!LoadEntryModel(entry)) return;
    const PedHandle player = PLAYER_PED_ID();
    const Vector3 position = GET_ENTITY_COORDS(player, true);
    const float heading = GET_ENTITY_HEADING(player);
    const float radians = heading * DegreesToRadians;
    const float spawnX = position.x - std::sin(radians) * SpawnDistance;
    const float spawnY = std::cos(radians) * SpawnDistance + position.y;

    const PedHandle ped = CREATE_PED(CompanionPedType, hash, spawnX, spawnY, position.z, heading, false, true);
    if (!DOES_ENTITY_EXIST(ped)) {
        ShowNotification("~r~Failed to create ped");
        SET_MODEL_AS_NO_LONGER_NEEDED(hash);
        return;
    }
    SET_ENTITY_AS_MISSION_ENTITY(ped, true, true);
    SET_PED_DEFAULT_COMPONENT_VARIATION(ped);
    if (const HeadBlend* face = FreemodeHeadBlend(hash)) SetHeadBlend(ped, *face);
    const std::int32_t group = GET_PLAYER_GROUP(PLAYER_ID());
    SET_PED_AS_GROUP_MEMBER(ped, group);
    // A group holds eight with its leader; the game leaves a ped out of a full one without a word.
    if (!IS_PED_GROUP_MEMBER(ped, group)) {
        PedHandle refused = ped;  // DELETE_PED clears the variable it is given
        DELETE_PED(&refused);
        ShowNotification(("~r~Group full: ~s~" + entry.name).c_str());
        SET_MODEL_AS_NO_LONGER_NEEDED(hash);
        return;
    }
    SET_PED_NEVER_LEAVES_GROUP(ped, true);
    // The ped type's own relationship group would let a fight turn it away from the player, or
    // against the other companions.
    SET_PED_RELATIONSHIP_GROUP_HASH(ped, GET_PED_RELATIONSHIP_GROUP_HASH(player));
    SET_GROUP_SEPARATION_RANGE(group, GroupSeparationRange);
    CompanionRegistry[hash] = ped;
    ShowNotification(("~g~Spawned: ~s~" + entry.name).c_str());
    AssignAmbientVoice(ped);
    SET_MODEL_AS_NO_LONGER_NEEDED(hash);
}

}  // namespace

void ToggleCompanion(const SkinEntry& entry) {
    // Every body goes first, so that none keeps a place in the group and a dead companion's row
    // brings a new one.
    LetGoOfBodies();
    if (CompanionRegistry.count(entry.modelHash) != 0) {
        RemoveCompanion(entry);
    } else {
        SpawnCompanion(entry);
    }
}

void WatchCompanions() {
    if (CompanionRegistry.empty()) return;
    if (WatchedNext >= CompanionRegistry.size()) WatchedNext = 0;
    // An entry erased leaves the next one in its place, to be looked at in the next frame.
    if (KeepIfAlive(std::next(CompanionRegistry.begin(), static_cast<std::ptrdiff_t>(WatchedNext)))) ++WatchedNext;
}
