#pragma once
// The ordered list of everything the menu offers, built once per script start.
#include <cstdint>
#include <string>
#include <vector>

#include "skin_entry.h"

extern std::vector<SkinEntry> SkinCatalogue;
// One more at every build, so that what is kept about the rows elsewhere (the menu's measures of
// their names) is known to be of the catalogue that stands.
extern std::uint32_t SkinCatalogueBuilds;

// A row appended as the catalogue's plan appends it: a patch row unchecked, a model row when the
// game accepts the model and no model row has its hash yet, the built-in rows in their order.
void AddPatchEntry(const std::string& name, ModelHash modelHash);
void AddModelEntry(const std::string& name, ModelHash modelHash);
void AddBuiltInEntries();

inline std::int32_t SkinCount() { return static_cast<std::int32_t>(SkinCatalogue.size()); }
inline const SkinEntry& SkinAt(std::int32_t index) { return SkinCatalogue[static_cast<std::size_t>(index)]; }
