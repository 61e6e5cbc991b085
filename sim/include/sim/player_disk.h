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
    std::string cachePath;      // the plugin's cache beside it
};

// The folders under /tmp/orvisten-TAG-XXXXXX, the add-on list's folder among them.
PlayerDisk MakePlayerDisk(const std::string& tag);
bool RemovePlayerDisk(const PlayerDisk& disk);
// A Documents folder at the path with the add-on list's folders inside, every missing folder
// made; the add-on list's path there, or empty when a folder cannot be made.
std::string MakeDocumentsFolder(const std::string& documents);

// What the plugin's Documents folder lookup answers: the profile's Documents folder, as Windows
// does when nobody moved it, or nothing, which leaves the plugin USERPROFILE to go by.
enum class DocumentsLookup { Answers, Fails };

// Points TheWorld() at the disk: USERPROFILE, the plugin's and the game's module paths, and the
// Documents folder lookup.
void UsePlayerDisk(const PlayerDisk& disk, DocumentsLookup documents);

// Whole files, byte for byte; false when the file cannot be opened.
bool WriteDiskFile(const std::string& path, const std::string& bytes);
bool ReadDiskFile(const std::string& path, std::string& bytes);

}  // namespace sim
