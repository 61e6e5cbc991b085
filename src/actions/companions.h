#pragma once
// Companion peds: at most one per model, spawned beside the player and kept in its group, as many
// as the group holds.
#include <unordered_map>

#include "../catalogue/catalogue.h"

extern std::unordered_map<ModelHash, PedHandle> CompanionRegistry;

// Lets go of every companion's body first, then removes the living companion of the entry's
// model or spawns one.
void ToggleCompanion(const SkinEntry& entry);
// Once a frame: looks at one companion, in turn, and lets go of it if it has died, so a body goes
// back to the game within as many frames as there are companions. Costs nothing without any.
void WatchCompanions();
