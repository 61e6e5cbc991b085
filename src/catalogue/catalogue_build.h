#pragma once
// The catalogue's start-up order, above its sources: the built-in rows, the add-on list, then
// the cache.
#include <cstdint>

constexpr std::int32_t CacheReadThreshold = 8;

void BuildSkinCatalogue();
