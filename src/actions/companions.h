#pragma once
// Companion peds: at most one per model, spawned beside the player and kept in its group, as many
// as the group holds.
#include <unordered_map>

#include "../catalogue/catalogue.h"

extern std::unordered_map<ModelHash, PedHandle> CompanionRegistry;

// Drops the entry of a companion the game has since deleted.
bool IsCompanionAlive(ModelHash hash);
void ToggleCompanion(const SkinEntry& entry);
