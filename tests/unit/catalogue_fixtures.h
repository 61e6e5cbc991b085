#pragma once
// Small inputs and readings shared by the catalogue, import, cache and fault tests.
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "sim/player_files.h"
#include "sim/world.h"

inline std::vector<std::string> CatalogueNames() {
    std::vector<std::string> names;
    for (const SkinEntry& entry : SkinCatalogue) names.push_back(entry.name);
    return names;
}

inline std::vector<std::string> BuiltInsAnd(const std::vector<std::string>& more) {
    std::vector<std::string> names = {"[PATCH] Story as Michael", "[PATCH] Story as Franklin", "[PATCH] Story as Trevor",
                                      "Michael", "Franklin", "Trevor", "MP Male", "MP Female"};
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// The add-on models the catalogue and fault tests list, and the one they keep in a cache.
inline void AddTestModels() {
    for (const char* name : {"addon_a", "addon_b", "cached_c"}) sim::TheWorld().AddModel(name);
}
