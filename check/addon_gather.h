#pragma once
// What the check finds on the disk, through the plugin's own search and reading, for the judging.
// It only reads: it opens files for reading and asks Windows about the rest, and creates nothing,
// not even the plugin's folders. Its parts: the game folder and its install (game_gather.cpp),
// where launchers record the game (launchers.cpp), Wine (wine.cpp), the lists and the cache
// (addon_gather.cpp), what Windows lets the plugin do with the cache (cache_probe.cpp).
#include <vector>

#include "check_input.h"
#include "runtime/platform.h"

struct CheckRequest {
    bool listNamed = false;
    WidePath list;
    bool folderNamed = false;
    WidePath folder;
    bool pluginNamed = false;          // the folder is that of PellucanOrvisten.asi, named itself
    std::vector<WidePath> missing;     // arguments naming nothing there is
    WidePath ownFolder;                // the check's own
    WidePath currentFolder;            // the one it was started in
};

CheckInput GatherCheckInput(const CheckRequest& request);

// The parts, for one another.
// A game folder is one that holds either edition's executable.
bool HoldsGame(const WidePath& folder);
// The game's places and list, as its edition's plugin finds them, and the list named beside them.
void GatherLists(const CheckRequest& request, CheckInput& input);
// A game found elsewhere: its places and list alone.
void GatherFoundLists(GameInput& game);
// When the file was last written, in the player's local time.
WriteTime WrittenAt(const WidePath& path);
// The cache below the game folder, read as the plugin reads it.
void GatherCache(const WidePath& folder, bool underWine, CacheInput& cache);
