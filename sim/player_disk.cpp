/*
 * Builds a temporary folder tree under /tmp, with a game folder and a profile folder that holds
 * the documents and addon folders, and points the global World at it. MakePlayerDisk makes the
 * tree and an executable file; UsePlayerDisk then sets the world's USERPROFILE variable, plugin,
 * executable and documents paths. UseGameExecutable swaps which executable is on disk, and
 * RemovePlayerDisk deletes everything under the root. A folder that cannot be made ends the
 * process through CannotMake.
 */
#include "sim/player_disk.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "sim/world.h"

namespace sim {
namespace {

// Backslashes in the world's path helpers become forward slashes, so "a\b" becomes "a/b".
std::string Slashed(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

// No harness can go on without its folders.
[[noreturn]] void CannotMake(const std::string& path) {
    std::fprintf(stderr, "cannot make the folder %s\n", path.c_str());
    std::abort();
}

}  // namespace

PlayerDisk MakePlayerDisk(const std::string& tag) {
    std::string pattern = "/tmp/orvisten-" + tag + "-XXXXXX";
    // mkdtemp fills in the six X characters in place and creates the folder, so pattern itself
    // becomes the root.
    if (mkdtemp(&pattern[0]) == nullptr) CannotMake(pattern);
    PlayerDisk disk;
    disk.root = pattern;
    disk.gameDir = disk.root + "/game";
    disk.profileDir = disk.root + "/profile";
    disk.documentsDir = disk.profileDir + "/" + DocumentsInProfile();
    disk.addonListPath = AddonListPathIn(disk.documentsDir, false);
    disk.enhancedListPath = AddonListPathIn(disk.documentsDir, true);
    disk.cachePath = disk.gameDir + "/" + Slashed(CacheInGameFolder());
    // The root must already exist, because mkdir makes only the last folder of the path.
    if (mkdir(disk.gameDir.c_str(), 0755) != 0) CannotMake(disk.gameDir);
    if (MakeDocumentsFolder(disk.documentsDir).empty()) CannotMake(disk.documentsDir);
    // The executable is a file holding only the two bytes "MZ".
    if (!WriteDiskFile(disk.gameDir + "/" + LegacyExecutable, "MZ")) CannotMake(disk.gameDir);
    return disk;
}

std::string MakeDocumentsFolder(const std::string& documents) {
    std::error_code error;
    // create_directories also makes the profile and documents folders. After a failure the
    // remaining folders are skipped, and the empty string returned counts as a failure.
    for (const std::string& folder : {AddonFolderInDocuments(), EnhancedAddonFolderInDocuments()}) {
        if (!error) std::filesystem::create_directories(documents + "/" + Slashed(folder), error);
    }
    return error ? std::string() : AddonListPathIn(documents, false);
}

std::string AddonListPathIn(const std::string& documents, bool enhanced) {
    return documents + "/" + Slashed(enhanced ? EnhancedAddonListInDocuments() : AddonListInDocuments());
}

bool RemovePlayerDisk(const PlayerDisk& disk) {
    std::error_code error;
    std::filesystem::remove_all(disk.root, error);
    return !error;
}

void UsePlayerDisk(const PlayerDisk& disk, DocumentsLookup documents) {
    World& w = TheWorld();
    w.environment["USERPROFILE"] = disk.profileDir;
    w.pluginPath = disk.gameDir + "/" + PluginFileName;
    w.exePath = disk.gameDir + "/" + LegacyExecutable;
    // As Windows spells it.
    w.documentsPath = documents == DocumentsLookup::Answers ? disk.profileDir + "\\" + DocumentsInProfile() : std::string();
}

void UseGameExecutable(const PlayerDisk& disk, const char* executable) {
    // Both executables are removed first, whether or not they exist, so only the chosen one
    // remains.
    for (const char* each : {LegacyExecutable, EnhancedExecutable}) std::remove((disk.gameDir + "/" + each).c_str());
    if (!WriteDiskFile(disk.gameDir + "/" + executable, "MZ")) CannotMake(disk.gameDir);
    TheWorld().exePath = disk.gameDir + "/" + executable;
}

void HoldFilesAsEnhanced(const std::string& folder) {
    std::error_code error;
    // A folder that cannot be opened sets error and the loop does not run. Each regular file's
    // full path is added to heldByGame.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) TheWorld().heldByGame.insert(entry.path().string());
    }
}

bool WriteDiskFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's state reports both a failure to open and a failure to write.
    return static_cast<bool>(out);
}

bool ReadDiskFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace sim
