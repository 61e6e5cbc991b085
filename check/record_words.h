#pragma once
// Each verdict's words, in one table (record_words.cpp): how a record's line says it, and the step
// it asks of the player; verdicts that ask the same share one step, said once for all of them.
#include <string>

#include "check_input.h"
#include "check_plan.h"
#include "words.h"

// Every record left out is listed up to this many; then a count.
constexpr std::size_t LeftOutShown = 200;
// Records that will be listed, and names, are shown whole up to AllListedShown, else the first
// FirstListedShown.
constexpr std::size_t AllListedShown = 50;
constexpr std::size_t FirstListedShown = 20;

// The record's line: its name and its verdict.
std::string RecordText(const JudgedRecord& record);

// What the records of a list ask of the player, by their verdicts, after what its form asks (saved
// as UTF-16, a 0x1A byte, no record at all). `which` names the list: "the list".
void RecordSteps(const ListText& list, const Judgement& judgement, bool utf16, const std::string& which, Steps& steps);

// The records of one list or of the cache: those left out first, then those that will be listed.
void RecordsSection(const Judgement& judgement, std::string& out);
