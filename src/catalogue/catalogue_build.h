#pragma once
// The catalogue's start-up order, above its sources: the built-in rows, the add-on list, then
// the cache.
#include <cstdint>

#include "builtin_rows.h"

// The cache is read only while the catalogue holds no more rows than the built-in ones: with all
// of them accepted, exactly when the add-on list added nothing. A new built-in row moves it too.
constexpr std::int32_t CacheReadThreshold = BuiltInRowCount;

void BuildSkinCatalogue();
