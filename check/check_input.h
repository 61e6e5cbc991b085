#pragma once
// What the add-on check finds on the player's disk and asks of Windows, gathered once
// (addon_gather.cpp) for the plan and the report to read. Paths are UTF-8, as the report shows them.
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/addon_places.h"
#include "catalogue/catalogue_plan.h"

// Why a file could not be opened, in the terms a player can act on.
enum class OpenFailure {
    None,
    NotFound,
    FolderMissing,  // nor is the folder it would be in
    IsAFolder,
    AccessDenied,
    InUse,  // another program holds it and does not share it
    Other,
};
OpenFailure OpenFailureOf(std::uint32_t windowsError, bool isAFolder);
// Not there, or its folder is not: nothing to mend but the name or the place.
bool MissingOnly(OpenFailure failure);

// An add-on list as the plugin reads it.
struct ListText {
    std::string path;
    std::string fileName;  // its last part
    bool opened = false;
    OpenFailure failure = OpenFailure::None;
    std::uint32_t error = 0;  // the Windows error behind the failure
    std::string text;         // what the scan sees
    std::uint64_t fileBytes = 0;
    bool stoppedAtCtrlZ = false;  // a 0x1A byte ended the read before the file's end
    std::uint64_t ctrlZOffset = 0;
};

struct PlaceInput {
    AddonPlaceKind kind = AddonPlaceKind::ReportedDocuments;
    GameEdition userFolder = GameEdition::Legacy;
    std::string path;  // empty when none could be formed
    AddonNoPath noPath = AddonNoPath::None;
    bool lookedAt = false;
    bool opened = false;
    OpenFailure failure = OpenFailure::None;
    std::uint32_t error = 0;
    std::vector<std::string> nearMisses;  // files beside it whose names start with ap_m, the first few
    std::size_t moreNearMisses = 0;       // and how many more there are
    ListText unread;  // a list at a place after the one the plugin reads, which it never looks at
};

enum class GameFolderSource { Named, OwnFolder, CurrentFolder, None };

// The plugin's cache, read as the plugin reads it, and what Windows lets the plugin do with it.
struct CacheInput {
    std::string path;  // empty without a game folder that holds the plugin
    bool opened = false;
    OpenFailure failure = OpenFailure::None;
    std::uint32_t error = 0;
    std::string content;  // in text mode, as the plugin reads it
    std::string bytes;    // as they are on the disk
    CacheAccess access;
    std::string blocker;  // what stands in the plugin's way, when access.block names a path
};

struct CheckInput {
    std::vector<PlaceInput> places;  // in the plugin's order
    ListText list;                   // the plugin's, when it opens one

    bool listNamed = false;
    ListText named;
    bool namedIsPluginList = false;    // the very file the plugin opens
    bool namedHoldsPluginList = false;  // another file with the same bytes
    std::vector<std::string> missing;  // arguments that name nothing there is

    GameFolderSource gameFolderSource = GameFolderSource::None;
    std::string gameFolder;
    bool gameFolderHoldsPlugin = false;
    bool pluginNamed = false;  // the folder came from naming PellucanOrvisten.asi itself
    // Which of the game's executables lie in the game folder: the edition the plugin finds there.
    bool legacyExecutable = false;
    bool enhancedExecutable = false;
    std::string ownFolder;
    std::string currentFolder;

    CacheInput cache;
};
