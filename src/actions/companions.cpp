#include "companions.h"

#include <cmath>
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
    SET_GROUP_SEPARATION_RANGE(group, GroupSeparationRange);
    CompanionRegistry[hash] = ped;
    ShowNotification(("~g~Spawned: ~s~" + entry.name).c_str());
    AssignAmbientVoice(ped);
    SET_MODEL_AS_NO_LONGER_NEEDED(hash);
}

}  // namespace

bool IsCompanionAlive(ModelHash hash) {
    auto found = CompanionRegistry.find(hash);
    if (found == CompanionRegistry.end()) return false;
    if (DOES_ENTITY_EXIST(found->second)) return true;
    CompanionRegistry.erase(found);
    return false;
}

void ToggleCompanion(const SkinEntry& entry) {
    if (IsCompanionAlive(entry.modelHash)) {
        RemoveCompanion(entry);
    } else {
        SpawnCompanion(entry);
    }
}
