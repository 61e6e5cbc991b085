#pragma once
// Model names from the add-on ped list that another mod keeps in the player's documents.
#include <string>
#include <vector>

// The record names in scan order, trimmed, empty ones left out; no game call is made.
std::vector<std::string> ScanAddonNames(const std::string& content);

void ImportAddonList();
