#pragma once
// The plugin's one persistent file: the add-on names last accepted, one per line.
#include <string>
#include <vector>

#include "../runtime/platform.h"
#include "cache_lines.h"
#include "catalogue_plan.h"

// The cache's path beside the plugin, with the folders "scripts" and "scripts\config" made on the
// way: a start asks once. Empty when the plugin's own file name cannot be had whole.
WidePath MakeCacheFolders();

// The names the cache holds; none when there is no path or the file cannot be opened.
std::vector<std::string> ReadSkinCache(const WidePath& path);

// Gives the cache this text (a name a line) unless it holds it already, and tells what it found:
// whether the old file could be read, whether it held the text, whether the new one took its
// place. The old cache is replaced only by a complete new one, so a failed write loses nothing.
CacheAccess WriteSkinCache(const WidePath& path, const std::string& text);
