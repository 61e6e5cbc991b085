#pragma once
// Replaces the global operator new and delete of the binary that links it. Every block records
// whether the plugin made it (the simulated game was not running at the time), so a test can
// count the plugin's allocations and its live blocks apart from the game's and its own.
#include <cstddef>

namespace heap {

extern long pluginAllocations;      // plugin allocations since start
extern std::size_t pluginBlocks;    // plugin blocks alive now
extern std::size_t pluginBytes;
extern std::size_t peakPluginBytes;

}  // namespace heap
