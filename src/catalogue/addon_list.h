#pragma once
// The add-on ped list that another mod keeps in the player's documents: its models into the
// catalogue, their names into the cache.
#include "addon_scan.h"

void ImportAddonList();
