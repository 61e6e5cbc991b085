#pragma once
// The add-on ped list that another mod keeps in the player's documents: its records into the
// catalogue's plan, as they are read.
#include <vector>

#include "addon_scan.h"
#include "catalogue_plan.h"

// Opens the list where the search finds it and plans each of its records; false when there is
// none to open.
bool ImportAddonList(CataloguePlan& plan, std::vector<SkinEntry>& rows, const ModelOracle& game);
