#pragma once
// What the plugin will be let do with its cache, asked of Windows without writing anything: the
// length of the plugin's own file name, what stands at each name the plugin writes, and what this
// user's access rights allow there. The plugin's own steps, in its order: the folders
// scripts\config made, the new cache written under its temporary name, then moved over the old.
#include "check_input.h"
#include "runtime/platform.h"

// Fills in cache.access (readable from cache.opened, which the gather has found) and
// cache.blocker, for the plugin in gameFolder. Under Wine a read-only cache is replaced all the
// same: Wine does not heed the attribute when a file is moved over it.
void ProbeCacheAccess(const WidePath& gameFolder, bool underWine, CacheInput& cache);
