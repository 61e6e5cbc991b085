#pragma once
// The plugin's plan of its next start as the check can make it: the catalogue's own plan over
// what the check gathered, with the check's answers for the game, and each record of the list
// and name of the cache in the words the report needs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue_plan.h"
#include "check_input.h"

// The game's name hash, which the check computes itself: it runs without the game.
std::uint32_t ModelNameHash(const std::string& name);

// The check's game: the game's name hash, and every model installed and a ped, but for names no
// model has, each refused with its reason: one empty up to its first NUL (NoName), one holding "<"
// or ">" (Damaged: a record that runs on into the next), or a character entity (Entity: the plugin
// hands the game "&amp;" as those five bytes).
const ModelOracle& CheckModels();

// The first character entity in a name ("&amp;", "&#38;"), or npos.
std::size_t EntityIn(const std::string& name);

// What the plugin makes of one record of a list, or of one name of the cache: the plan's verdict,
// with what the report shows of it.
struct JudgedRecord {
    std::size_t number = 0;  // in the list or the cache, from 1
    Verdict verdict = Verdict::Row;
    std::string name;
    bool reachesGame = false;  // the plugin hands the name to the game
    std::string earlier;       // the row before it with the same hash, in the player's words
    std::string follows;       // OtherTag: the bytes after </Name>
    std::size_t swallowed = 0;  // Damaged, NoName: the records inside it
    std::string firstSwallowed;
    std::string entity;          // Entity: the first one
    std::size_t unreadBytes = 0;  // Unclosed: from its <Name> to the end
};

// The records of one list, or the names of the cache, with how many of each verdict there are.
struct Judgement {
    std::vector<JudgedRecord> records;
    std::size_t listed = 0;   // Row
    std::size_t leftOut = 0;  // every other verdict
    std::array<std::size_t, VerdictCount> counts = {};
};

// The next start's plan, with the list given (none: the plugin opens none) and the game's cache as
// the check found it.
struct CheckPlan {
    CataloguePlan plan;
    std::vector<SkinEntry> rows;
    Judgement list;   // the list's records, when a list is given
    Judgement cache;  // the cache's names, when the plan reads them
    std::vector<std::string> cacheNames;  // the names the cache holds now, as the plugin reads them
};
CheckPlan PlanNextStart(const GameInput& game, const ListText* list);
