#pragma once
// Small inputs and readings shared by the catalogue, import, cache and fault tests.
#include <string>
#include <vector>

#include "catalogue/builtin_rows.h"
#include "catalogue/catalogue.h"
#include "sim/player_files.h"
#include "sim/world.h"

inline std::vector<std::string> CatalogueNames() {
    std::vector<std::string> names;
    for (const SkinEntry& entry : SkinCatalogue) names.push_back(entry.name);
    return names;
}

// The built-in rows' names, then these: what a start lists.
inline std::vector<std::string> BuiltInsAnd(const std::vector<std::string>& more) {
    std::vector<std::string> names;
    for (const BuiltInRow& row : BuiltInRows) names.push_back(row.displayName);
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// The built-in rows' names but those of the rows named, then these: what a start lists when the game
// refuses some built-in models.
inline std::vector<std::string> BuiltInsBut(const std::vector<std::string>& without, const std::vector<std::string>& more) {
    std::vector<std::string> names;
    for (const BuiltInRow& row : BuiltInRows) {
        bool left = false;
        for (const std::string& name : without) left = left || name == row.displayName;
        if (!left) names.push_back(row.displayName);
    }
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// The add-on models the catalogue and fault tests list, and the one they keep in a cache.
inline void AddTestModels() {
    for (const char* name : {"addon_a", "addon_b", "cached_c"}) sim::TheWorld().AddModel(name);
}
