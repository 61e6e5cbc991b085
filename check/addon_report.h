#pragma once
// The add-on check's report: what the plugin would make of the player's add-on list and cache, in
// words a player reads. Pure: everything it needs has been gathered already.
#include <cstdint>
#include <string>
#include <vector>

// The game's name hash, which the check computes itself: it runs without the game.
std::uint32_t ModelNameHash(const std::string& name);

struct ListPlace {
    std::string what;  // which folder this is, in the player's words
    std::string path;  // UTF-8; empty when no path could be formed there
    std::string whyNoPath;
    bool lookedAt;
    bool opened;
};

struct CheckInput {
    std::vector<ListPlace> places;  // in the plugin's order, or the one list the player named
    bool listNamed;
    bool listOpened;
    std::string listContent;

    bool pluginFolderKnown;
    std::string pluginFolderHint;  // why the folder is unknown, when it is
    std::string cachePath;         // UTF-8
    bool cacheOpened;
    std::string cacheContent;
};

std::string AddonReport(const CheckInput& input);
