#pragma once
// Loading an entry's model before the player or a companion takes it.
#include "../catalogue/catalogue.h"

constexpr int ModelLoadChecks = 151;

enum class ModelWait {
    Loaded,
    NotLoaded,   // not after ModelLoadChecks checks
    GameMoment,  // one of the game's moments began during the wait: what the model was for is off
};

// Requests the model and waits frame by frame, the open menu keeping its keys meanwhile; the
// caller releases the model on every path.
ModelWait AwaitModelLoad(ModelHash hash);
// AwaitModelLoad for the entry's model; one that does not load, or whose wait a moment of the
// game's called off, is reported in the feed and released, and gives false.
bool LoadEntryModel(const SkinEntry& entry);
