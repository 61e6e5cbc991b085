#pragma once
// The ordered list of everything the menu offers, built once per script start.
#include <cstdint>
#include <string>
#include <vector>

#include "../runtime/game_types.h"

struct SkinEntry {
    std::string name;
    ModelHash modelHash;
    bool isPatch;
};

extern std::vector<SkinEntry> SkinCatalogue;

void AddPatchEntry(const std::string& name, ModelHash modelHash);
void AddModelEntry(const std::string& name, ModelHash modelHash);
void AddBuiltInEntries();

inline std::int32_t SkinCount() { return static_cast<std::int32_t>(SkinCatalogue.size()); }
inline const SkinEntry& SkinAt(std::int32_t index) { return SkinCatalogue[static_cast<std::size_t>(index)]; }
