#pragma once
// What the check makes of what it gathered (check_input.h): the plugin's plan of its next start,
// with every record's verdict (check_plan.h), and what the report is to say, in its order. Every
// finding is decided here, once; the report only words it (addon_report.cpp, and the words of the
// records, steps and cache in their own files).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check_input.h"
#include "check_plan.h"

// Which list the first line names, and how.
enum class ListRead {
    Plugins,       // the list the plugin opens
    NamedItself,   // ... which the player named
    NamedCopy,     // ... a list with the same bytes as the one named
    FirstOfTwo,    // ... the first of two lists where it looks: another lies at `otherList`
    NoneFound,     // none where it looks
    NoneOpenable,  // one where it looks cannot be opened
};

// Where the list named would have to be for the plugin to read it.
enum class NamedMove {
    Rename,           // beside the first place: renamed
    Move,             // to the first place
    MoveOverPlugins,  // ... in place of the list the plugin reads now
    MoveOverFile,     // ... in place of the file there, which cannot be opened
    NoPlace,          // the plugin has no place to look at all
};

// What the cache's section says of it.
enum class CacheSays {
    NotChecked,      // no game folder that holds the plugin
    Unopenable,      // there, and cannot be opened
    CannotBeMade,    // not there, and the plugin cannot make it
    NotThereYet,     // not there: the next start writes it from the list
    NotThere,        // not there, and no list either
    NeverRead,       // there, but the plugin cannot tell where its cache is
    WrittenAnew,     // the next start writes it anew from the list
    Emptied,         // the next start empties it
    AsTheListGives,  // it holds the list's names already
    ReadAtStart,     // the plugin reads it at the next start: its records judged
    Stays,           // it cannot be replaced, and is not read
};

// What keeps the plugin from running at the game's next start: the first of them, in the order
// the game meets them (its loader, the script hook, the plugin, the hook's check of the game).
enum class Blocker {
    None,
    LoaderMissing,  // the edition's ASI loader is not in the game folder
    LoaderBelow,    // ... it is in a subfolder
    HookMissing,
    HookBelow,
    PluginMissing,
    PluginBelow,
    HookStopped,  // the hook's log has a FATAL: line
    HookOlder,    // the newest game version the hook's log names is older than GTA5.exe's
};

// The script hook's log as the check reads it: its first line's build and the newest game version
// it names, and its FATAL: lines as they stand. Other lines it leaves alone.
struct HookLog {
    bool named = false;  // the first line names them
    std::string build;
    FileVersion knows;
    std::vector<std::string> fatal;
};

// A game's next start: its plan, what keeps it from the menu, its hook's log.
struct GameJudgement {
    CheckPlan next;
    Blocker blocker = Blocker::None;
    HookLog log;
};

// One paragraph of "What to do", each worded in one place (step_words.cpp). `at` names which:
// an argument, a place, a list (0 the plugin's, 1 the one named), a game found.
enum class Step {
    NoGameHere,       // the check is in no game folder: where to put it
    CopyCheckThere,   // ... to the game found at `at`
    InstallLoader,
    MoveLoaderUp,
    InstallHook,
    MoveHookUp,
    InstallPlugin,
    MovePluginUp,
    NewerHook,        // the hook stopped, or will: a newer one
    WrongPrefix,      // under Wine: not the game's Proton prefix
    ListChanged,      // the list was written after the game's last start: a running game shows the old menu
    MissingArgument,
    NamedUnopened,
    NamedIsPluginList,
    NamedIsCopy,
    NamedElsewhere,
    Records,  // what the records of the list `at` want done: by their verdicts (record_words.cpp)
    BothExecutables,
    PlaceUnopenable,
    SecondList,
    NearMisses,
    CacheStale,
    CacheNoneKept,
    CacheEmptied,
    CacheFeedsMenu,
    CacheUnopenable,
    NoListNoCache,
    CacheDropsNames,  // the next start writes the cache anew, and names it holds now go
    EnhancedLock,
    NotInstalled,
};

struct Finding {
    Step step;
    std::size_t at = 0;
};

struct CheckJudgement {
    CheckPlan next;               // the next start, with the list the plugin reads
    Blocker blocker = Blocker::None;
    HookLog log;
    std::vector<GameJudgement> found;  // each game found elsewhere, in its order
    CheckPlan enhanced;           // with both executables: started as the Enhanced one
    // Under Wine: the Steam app whose Proton prefix the check ran in (0: none), the game's app, and
    // whether the game is Steam's with its lists in another prefix; where that one lies.
    std::uint32_t prefixApp = 0;
    std::uint32_t gameApp = 0;
    bool wrongPrefix = false;
    std::string gamePrefix;       // empty when it cannot be told
    std::size_t namesDropped = 0;  // CacheDropsNames: names the cache holds that the next start drops
    bool listChanged = false;      // ListChanged
    bool namedElsewhere = false;  // the player named another list, with other bytes
    CheckPlan named;              // the next start, were that list where the plugin reads
    bool cacheKnown = false;      // the game folder, and so the cache, is known
    bool cacheFeedsMenu = false;  // the menu's add-on peds come from the names the cache held
    std::size_t leftOut = 0;      // the records left out of the menu: the list's, and the cache's it reads

    ListRead reads = ListRead::NoneFound;
    std::size_t otherList = 0;  // FirstOfTwo: the place of the other list
    bool listUtf16 = false;     // the plugin's list, and the one named, saved as UTF-16
    bool namedUtf16 = false;

    // By place, in the plugin's order: the records of a list there that the plugin never looks
    // at, and the names of files beside it that may be the list (none the player named).
    std::vector<std::size_t> unreadRecords;
    std::vector<std::vector<std::string>> nearMisses;
    // The first place with a path, and the first in Legacy's user folder; npos: none.
    std::size_t firstPlace = std::string::npos;
    std::size_t firstLegacyPlace = std::string::npos;

    NamedMove namedMove = NamedMove::NoPlace;
    bool namedOtherName = false;  // the list named is not called ap_m.xml
    bool namedTxt = false;        // ... and its name ends in .txt, which Explorer may hide

    CacheSays cacheSays = CacheSays::NotChecked;
    std::vector<Finding> steps;  // What to do, in order
};

CheckJudgement JudgeCheck(const CheckInput& input);

// The parts, for one another (judge_game.cpp).
GameJudgement JudgeGame(const GameInput& game, const ListText* list);
HookLog ReadHookLog(const std::string& text);
// The Steam app a Proton prefix belongs to: .../steamapps/compatdata/APP/pfx; 0: none.
std::uint32_t ProtonAppOf(const std::string& prefix);
void JudgePrefix(const CheckInput& input, CheckJudgement& judged);
