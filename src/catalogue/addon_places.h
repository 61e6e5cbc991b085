#pragma once
// Where the add-on ped list is looked for, in the plugin's order. A Documents folder is the one
// Windows reports, wherever OneDrive or the player moved it, then %USERPROFILE%\Documents, its
// usual place; below it, the game's user folder. On Legacy that is its own folder in the two; on
// Enhanced its own in the two, then Legacy's, where the players' guides put the list. The plugin
// opens its list through this search; the add-on check prints what it found.
#include <cstdio>
#include <vector>

#include "../runtime/platform.h"
#include "game_edition.h"

enum class AddonPlaceKind {
    ReportedDocuments,  // SHGetKnownFolderPath(FOLDERID_Documents)
    ProfileDocuments,   // %USERPROFILE%\Documents
};

// Why a place has no path.
enum class AddonNoPath {
    None,
    LookupFailed,     // Windows reported no Documents folder
    ProfileUnusable,  // USERPROFILE unset, empty, or 260 characters or longer
    SameAsEarlier,    // the same folder as the place before it: not looked at twice
};

struct AddonPlace {
    AddonPlaceKind kind;
    GameEdition userFolder;  // whose user folder below that Documents folder
    WidePath path;  // of the list there; empty when none could be formed
    AddonNoPath noPath;
    bool lookedAt;      // the search tried to open the list there
    bool opened;        // and this is the list it returns
    DWORD openError;    // GetLastError() when looked at and not opened
};

WidePath AddonListIn(const WidePath& documentsFolder, GameEdition userFolder);

// A list's file, opened as the plugin reads it: in binary mode, for ReadAddonNames and ReadAddonText
// to read as text mode would. Null when it cannot be opened, GetLastError() telling why.
std::FILE* OpenAddonFile(const WidePath& path);

// Opens the list at the first of the edition's places that has it, or returns null. The places go
// to `places` in order, up to the one opened; with describeAll also those after it, their paths
// formed but not looked at. The plugin leaves describeAll off: once it has its list, it asks
// nothing more.
std::FILE* OpenAddonList(GameEdition edition, std::vector<AddonPlace>& places, bool describeAll = false);
