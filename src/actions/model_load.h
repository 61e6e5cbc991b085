#pragma once
// Loading an entry's model before the player or a companion takes it.
#include "../catalogue/catalogue.h"

constexpr int ModelLoadChecks = 151;

// Requests the model and waits frame by frame; the caller releases the model on every path.
bool AwaitModelLoad(ModelHash hash);
// AwaitModelLoad for the entry's model; one that never loads is reported in the feed and
// released, and gives false.
bool LoadEntryModel(const SkinEntry& entry);
