#pragma once
// Turning the player into another model: what Enter does with a model row, and what keeps the
// chosen model across deaths and arrests.
#include "../catalogue/catalogue.h"

// The story character the player was when a model change last replaced one: the character the
// game respawns them as. 0 until a change from a story character.
extern ModelHash RespawnCharacter;

// Loads the entry's model and makes the player that model, with the weapons and armour the old
// ped carried; false, with the model reported in the feed and released, when it does not load.
bool ChangePlayerModel(const SkinEntry& entry);
