#pragma once
// The plugin's one persistent file: the add-on names last accepted, one per line.
#include <string>
#include <vector>

#include "../runtime/platform.h"
#include "cache_lines.h"

// Creates the folders on the way. Empty when the plugin's own file name cannot be had whole.
WidePath GetCacheFilePath();
void ReadSkinCache();
void WriteSkinCache(const std::vector<std::string>& names);
