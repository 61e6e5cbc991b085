#pragma once
// What becomes a row of the menu, and what becomes of the cache: decided here and nowhere else.
// The plugin carries the plan out at every start (catalogue_build.cpp, with its own reading and
// writing between the steps); the add-on check prints it. Pure: the game is asked only through the
// oracle given, and no file is touched.
#include <cstdint>
#include <string>
#include <vector>

#include "addon_scan.h"
#include "builtin_rows.h"
#include "skin_entry.h"

// The cache is read only while the menu holds no more rows than the built-in ones: with all of
// them accepted, exactly when the add-on list added nothing. A new built-in row moves it too.
constexpr std::int32_t CacheReadThreshold = BuiltInRowCount;

// What the game says of a model name: its hash, and whether the game has a ped of that hash:
// Verdict::Row when it has, else why not (Refused, NoName, Damaged, Entity). The plugin asks the
// game's natives; the add-on check answers for a game that has every model a name can be.
struct ModelOracle {
    ModelHash (*hashOf)(void* context, const std::string& name);
    Verdict (*answer)(void* context, const std::string& name, ModelHash hash);
    void* context;
};

enum class CandidateSource : std::uint8_t { BuiltIn, List, Cache };

// One built-in row, record of the list or name of the cache, and what became of it: Patch, Row or
// Repeat; the game's refusal; or, for a record of the list, the scan's word for what is no record.
struct Candidate {
    CandidateSource source;
    Verdict verdict;
    bool cached;            // its name goes to the cache
    std::uint32_t number;   // in its source, from 1: the built-in table's row, the list's record, the cache's name
    std::uint32_t row;      // Patch, Row: its row in the menu, from 0; Repeat: the row whose model it is
};

// What becomes of the cache file at this start.
enum class CacheFate : std::uint8_t {
    Written,    // replaced by the names the list gives
    Emptied,    // replaced by an empty file: the list gives no names
    LeftAlone,  // as it is: no list was read, or it holds the list's names already
    Stale,      // the old one stays: it cannot be replaced (CacheBlock says why, when known)
    NoneKept,   // there is none: no path for it, or it cannot be made
};

// Why the cache cannot be replaced, when that is known. The plugin only sees its write fail; the
// add-on check asks Windows and names the reason.
enum class CacheBlock : std::uint8_t {
    Unknown,
    NoPath,              // the plugin's own file name cannot be had whole: 260 characters or longer
    FolderCannotBeMade,  // a file stands where scripts or scripts\config would be
    FolderDenied,        // this user may not add files (or folders) there
    FileIsAFolder,       // a folder stands where the cache would be
    FileReadOnly,        // the cache has the read-only attribute
    FileDenied,          // this user may not replace the cache
    TemporaryInTheWay,   // what stands at the new cache's temporary name cannot be written
    HeldOpen,            // another program holds the cache open, as a running Enhanced game holds
                         // every file of its folder: a sharing violation
};

// What the cache file allows at this start: what the plugin finds when it writes, or what the
// add-on check learns from Windows without writing.
struct CacheAccess {
    bool pathFits = true;       // the plugin's own file name was had whole
    bool readable = false;      // a cache is there and opens for reading
    bool holdsNames = false;    // ... and holds, byte for byte, what the names to cache make
    bool replaceable = true;    // the names to cache can take its place
    CacheBlock block = CacheBlock::Unknown;  // why not, when known
};

struct CataloguePlan {
    std::vector<Candidate> candidates;  // in the order they were decided
    bool listOpened = false;
    std::string cacheText;   // the names to cache, each followed by a line feed: the cache's new text
    CacheFate cacheFate = CacheFate::LeftAlone;
    CacheBlock cacheBlock = CacheBlock::Unknown;
    bool cacheRead = false;  // the names the cache holds then are offered after the list's
};

// The steps of a start, in their order; each appends to `rows`, the menu so far.
// The built-in table: each row's model hashed, a model row then offered.
void PlanBuiltInRows(CataloguePlan& plan, std::vector<SkinEntry>& rows, const ModelOracle& game);
// One record of the list, as the scan tells it, in the list's order. A name the game accepts is
// cached (unless it holds a line feed: one name a line) and offered as a row.
void PlanListRecord(CataloguePlan& plan, std::vector<SkinEntry>& rows, Verdict kind, const std::string& name,
                    const ModelOracle& game);
// What becomes of the cache, from what its file allows, and whether it is read.
void SettleCache(CataloguePlan& plan, const std::vector<SkinEntry>& rows, const CacheAccess& access);
// The names the cache holds once settled, each offered as a row.
void PlanCacheRows(CataloguePlan& plan, std::vector<SkinEntry>& rows, const std::vector<std::string>& names,
                   const ModelOracle& game);

// A model row offered: the game's refusal unless it has a ped of the model, a repeat of the first
// model row of its hash (patch rows never count), else appended. `row` is the row it became or repeats.
Verdict OfferModelRow(std::vector<SkinEntry>& rows, const std::string& name, const std::string& model,
                               ModelHash hash, const ModelOracle& game, std::uint32_t& row);

// Everything a start finds, as the add-on check gathers it.
struct CatalogueSources {
    bool listOpened = false;
    std::vector<AddonRecord> records;     // the list's, as the scan reports them
    CacheAccess cache;                    // holdsNames is worked out from cacheBytes
    std::string cacheBytes;               // the cache's bytes on the disk, when readable
    std::vector<std::string> cacheNames;  // the names it holds, as the plugin reads them
};

// The whole plan of a start, in the plugin's order.
CataloguePlan PlanCatalogue(const CatalogueSources& sources, const ModelOracle& game, std::vector<SkinEntry>& rows);

// The names the cache holds once settled, given those it held before.
std::vector<std::string> CacheNamesAfter(const CataloguePlan& plan, const std::vector<std::string>& before);

// The rows a source added to the menu.
std::uint32_t RowsFrom(const CataloguePlan& plan, CandidateSource source);
