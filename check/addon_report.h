#pragma once
// The add-on check's report: what the plugin will make of the player's add-on list and cache, the
// answer first, in words a player reads. Pure: everything it needs has been gathered already.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/addon_places.h"

// The game's name hash, which the check computes itself: it runs without the game.
std::uint32_t ModelNameHash(const std::string& name);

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

// An add-on list as the plugin reads it.
struct ListText {
    std::string path;      // UTF-8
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
    std::string path;  // UTF-8; empty when none could be formed
    AddonNoPath noPath = AddonNoPath::None;
    bool lookedAt = false;
    bool opened = false;
    OpenFailure failure = OpenFailure::None;
    std::uint32_t error = 0;
    std::vector<std::string> nearMisses;  // files beside it whose names start with ap_m
};

enum class GameFolderSource { Named, OwnFolder, CurrentFolder, None };

struct CheckInput {
    std::vector<PlaceInput> places;  // in the plugin's order
    ListText list;                   // the plugin's, when it opens one

    bool listNamed = false;
    ListText named;
    bool namedIsPluginList = false;     // the very file the plugin opens
    std::vector<std::string> missing;   // arguments that name nothing there is

    GameFolderSource gameFolderSource = GameFolderSource::None;
    std::string gameFolder;  // UTF-8
    bool gameFolderHoldsPlugin = false;
    bool pluginNamed = false;  // the folder came from naming PellucanOrvisten.asi itself
    std::string ownFolder;
    std::string currentFolder;

    std::string cachePath;  // UTF-8; empty without a game folder
    bool cacheOpened = false;
    OpenFailure cacheFailure = OpenFailure::None;
    std::uint32_t cacheError = 0;
    std::string cacheContent;
};

// What the plugin makes of one record of the list, or of one name of the cache.
enum class Verdict {
    Listed,           // a new row, if the game has the model installed
    Gap,              // blanks or a line break between </Name> and <PropsName>
    OtherTag,         // </Name> followed by something else
    Empty,
    Damaged,          // the name holds < or >: no model is called that
    InMenuAlready,    // the same name as a row before it, letter case aside
    CannotTellApart,  // another name, with the game hash of a row before it
    Unclosed,         // a <Name> without </Name>: the plugin stops reading there
};

struct JudgedRecord {
    std::size_t number = 0;  // in the list or the cache, from 1
    Verdict verdict = Verdict::Listed;
    std::string name;
    bool reachesGame = false;  // the plugin hands the name to the game
    std::string earlier;       // the row before it with the same hash, in the player's words
    std::string follows;       // OtherTag: the bytes after </Name>
    std::size_t swallowed = 0;  // Damaged: the records inside it
    std::string firstSwallowed;
    std::size_t unreadBytes = 0;  // Unclosed: from its <Name> to the end
};

struct Judgement {
    std::vector<JudgedRecord> records;
    std::size_t listed = 0;
    std::size_t leftOut = 0;
};

// Every record of a list's text, in order, as the plugin treats it after the built-in rows.
Judgement JudgeList(const std::string& text);
// Every name of the cache's text, as the plugin reads them after the built-in rows.
Judgement JudgeCache(const std::string& content);

std::string AddonReport(const CheckInput& input);
