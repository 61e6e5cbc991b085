#pragma once
// What the add-on check finds on the player's disk and asks of Windows, gathered once
// (addon_gather.cpp) for the plan and the report to read. Paths are UTF-8, as the report shows them.
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/addon_places.h"
#include "catalogue/catalogue_plan.h"
#include "catalogue/file_names.h"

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

// A file's last write, in the player's local time.
struct WriteTime {
    bool known = false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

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
    WriteTime written;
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

// The plugin's cache, read as the plugin reads it, and what Windows lets the plugin do with it.
struct CacheInput {
    std::string path;  // empty without a game folder
    bool opened = false;
    OpenFailure failure = OpenFailure::None;
    std::uint32_t error = 0;
    std::string content;  // in text mode, as the plugin reads it
    std::string bytes;    // as they are on the disk
    CacheAccess access;
    std::string blocker;          // what stands in the plugin's way, when access.block names a path
    bool readOnlyUnheeded = false;  // read-only, which Wine does not heed: the plugin replaces it all the same
};

// Where the check came to a game folder.
enum class GameFolderSource {
    None,
    Named,          // the player named it (or PellucanOrvisten.asi in it)
    OwnFolder,      // the check's own folder
    CurrentFolder,  // the folder the check was started in
    Launcher,       // where a launcher records the game
};

// What records a game's folder for the check to find.
enum class Launcher {
    None,
    Rockstar,       // the Rockstar launcher's InstallFolder
    SteamValue,     // InstallFolderSteam, which the Steam copy writes
    Uninstall,      // the uninstall entry's DisplayIcon
    SteamLibrary,   // a library of Steam's libraryfolders.vdf
};

// One of the files the plugin needs beside the game's executable: the plugin, the script hook,
// the edition's ASI loader.
struct PieceInput {
    bool beside = false;    // directly in the game folder
    std::string subfolder;  // else a subfolder just below it that holds it ("scripts"); empty: none
};

// A file's version resource: FileVersion, the four numbers of 1.0.3095.0.
struct FileVersion {
    bool known = false;
    std::uint16_t part[4] = {};
};

// The script hook's log in the game folder, as it stands.
struct HookLogInput {
    bool present = false;
    std::string text;  // the first LogBytesRead bytes
    WriteTime written;
};
constexpr std::size_t LogBytesRead = 1 << 20;

// Each edition's executable and ASI loader, as file_names.h names them.
inline const char* ExecutableOf(GameEdition edition) {
    return edition == GameEdition::Enhanced ? EnhancedExecutable : LegacyExecutable;
}
inline const char* LoaderOf(GameEdition edition) { return edition == GameEdition::Enhanced ? EnhancedLoader : LegacyLoader; }

// One game folder and what the plugin in it would find: the install, the script hook's log, the
// places of the edition's list and the list there, and the cache below the folder.
struct GameInput {
    GameFolderSource source = GameFolderSource::None;
    std::string folder;             // empty: none found
    bool above = false;             // the folder above the one the source names: the check is in a subfolder
    bool pluginNamed = false;       // the player named PellucanOrvisten.asi
    Launcher launcher = Launcher::None;
    std::string recordedBy;         // Launcher: the registry value or the library list, as the report names it
    std::string unixFolder;         // under Wine, the folder's Linux path
    std::string protonPrefix;       // a game of a Steam library with a Proton prefix there: its Linux path
    // Which of the game's executables lie in the game folder: the edition the plugin finds there.
    bool legacyExecutable = false;
    bool enhancedExecutable = false;
    GameEdition edition = GameEdition::Legacy;
    PieceInput plugin;
    PieceInput hook;
    PieceInput loader;
    FileVersion version;  // GTA5.exe's, on Legacy
    HookLogInput log;

    std::vector<PlaceInput> places;  // in the plugin's order, for the edition
    ListText list;                   // the plugin's, when it opens one
    CacheInput cache;
    // With both executables, what the plugin would find started as the Enhanced one.
    std::vector<PlaceInput> enhancedPlaces;
    ListText enhancedList;
};

// The Steam apps of the two editions; Proton names each one's prefix after it, in the library's
// steamapps\compatdata.
constexpr std::uint32_t LegacyApp = 271590;
constexpr std::uint32_t EnhancedApp = 3240220;

// Where the check ran: Wine (or Proton) names itself, and the Linux path of its prefix.
struct WineInput {
    bool present = false;
    std::string version;
    std::string prefix;
};

struct CheckInput {
    GameInput game;  // the game the report is about: in the check's folder, named, or the first found
    // The folder the check was in, or the one named, held no game: where it looked, and every game
    // the launchers record.
    bool noGameThere = false;
    std::vector<GameInput> found;

    bool listNamed = false;
    ListText named;
    bool namedIsPluginList = false;    // the very file the plugin opens
    bool namedHoldsPluginList = false;  // another file with the same bytes
    std::vector<std::string> missing;  // arguments that name nothing there is
    bool folderNamed = false;
    std::string namedFolder;

    std::string ownFolder;
    std::string currentFolder;
    WineInput wine;
};
