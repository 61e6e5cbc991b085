#pragma once
// What a start makes of each built-in row, record of the add-on list and name of the cache: one
// word for the scan, the plan and the add-on check's report, each decided once, where it is
// decided: the scan says whether a record is one, the game whether it has a ped of that name, the
// menu whether it has the model already.
#include <cstddef>
#include <cstdint>

enum class Verdict : std::uint8_t {
    // The scan's. A record, whose name goes to the game: the plan then says what became of it.
    Named,
    // Not a record: the game is not asked.
    Gap,        // blanks or a line break between </Name> and <PropsName>
    OtherTag,   // </Name> followed by something other than <PropsName>
    CutOff,     // nothing but blanks after </Name>: the text ends there
    EmptyName,  // nothing but blanks between the tags
    Unclosed,   // a <Name> without </Name>: the scan ends there
    // The game's: no ped of that name. The plugin's game only refuses; the check's names why.
    Refused,  // the game has no ped of that model (not installed, or a vehicle, a prop)
    NoName,   // empty up to its first NUL: the game is asked for no name
    Damaged,  // holds "<" or ">", as no model's name does: mostly a record run on into the next
    Entity,   // holds a character entity ("&amp;"), which nothing decodes
    // The menu's.
    Patch,     // a [PATCH] row, listed without asking the game
    Row,       // a row of its own; from the game, "it has a ped of that name"
    Repeat,    // the model of a row before it (the first model row of its game hash)
    SameHash,  // the check's: a Repeat by another name, which the game cannot tell apart
    // The check's: an Unclosed record where a 0x1A byte ended the text the plugin reads.
    CutAtCtrlZ,
};

// One past the last verdict: a table of counts by verdict.
constexpr std::size_t VerdictCount = static_cast<std::size_t>(Verdict::CutAtCtrlZ) + 1;

// A record the scan leaves out: the game is never asked for its name.
constexpr bool NotARecord(Verdict verdict) { return verdict >= Verdict::Gap && verdict <= Verdict::Unclosed; }
