#pragma once
// Turning the player into another model: what Enter does with a model row, and what keeps the
// chosen model across deaths and arrests.
#include "../catalogue/catalogue.h"

// Loads the entry's model and makes the player that model, with what the old ped carried and its
// share of health, dressed as a story character was when the plugin last saw them leave; false,
// with the model reported in the feed and released, when it does not load.
bool ChangePlayerModel(const SkinEntry& entry);
