#pragma once
// The player's disk for the native harnesses (unit tests, soak, fuzzers, benchmarks): a game
// folder for the plugin and a user profile holding the add-on list's folders, made in a real
// temporary folder, and the simulated game pointed at them.
#include <string>

#include "sim/player_files.h"

namespace sim {

struct PlayerDisk {
    std::string root;           // holds the two folders below; removed whole
    std::string gameDir;        // the plugin's folder, also the game's
    std::string profileDir;     // USERPROFILE
    std::string documentsDir;   // the profile's Documents folder
    std::string addonListPath;  // where the add-on peds mod keeps its list; not written here
    std::string enhancedListPath;  // the same in the Enhanced edition's user folder
    std::string cachePath;      // the plugin's cache beside it
};

// The folders under /tmp/orvisten-TAG-XXXXXX, the add-on list's folders of both editions among
// them, and the game's executable, GTA5.exe.
PlayerDisk MakePlayerDisk(const std::string& tag);
bool RemovePlayerDisk(const PlayerDisk& disk);
// A Documents folder at the path with the add-on list's folders of both editions inside, every
// missing folder made; the Legacy list's path there, or empty when a folder cannot be made.
std::string MakeDocumentsFolder(const std::string& documents);
// The add-on list's path in a Documents folder: in Legacy's user folder, or in Enhanced's.
std::string AddonListPathIn(const std::string& documents, bool enhanced);

// What the plugin's Documents folder lookup answers: the profile's Documents folder, as Windows
// does when nobody moved it, or nothing, which leaves the plugin USERPROFILE to go by.
enum class DocumentsLookup { Answers, Fails };

// Points TheWorld() at the disk: USERPROFILE, the plugin's and the game's module paths, and the
// Documents folder lookup.
void UsePlayerDisk(const PlayerDisk& disk, DocumentsLookup documents);
// The game in the disk's game folder becomes this executable (LegacyExecutable or
// EnhancedExecutable): the process's own module, and the one of the two in the folder.
void UseGameExecutable(const PlayerDisk& disk, const char* executable);
// Enhanced's start-up: every file in and below the folder, as it is now, held by the game for the
// session (World::heldByGame).
void HoldFilesAsEnhanced(const std::string& folder);

// Whole files, byte for byte; false when the file cannot be opened.
bool WriteDiskFile(const std::string& path, const std::string& bytes);
bool ReadDiskFile(const std::string& path, std::string& bytes);

}  // namespace sim
