#pragma once
// The words the report's parts share: paragraphs of "What to do", a path on a line of its own, why
// a file cannot be opened, the rows of a menu. How numbers and names are written is report_text.h.
#include <cstdint>
#include <string>
#include <vector>

#include "check_input.h"
#include "check_plan.h"
#include "report_text.h"

// What to do, item by item: each a paragraph of its own.
struct Steps {
    std::string text;
    // A paragraph may end in a path on its own line.
    void Add(const std::string& paragraph) {
        const bool lineEnded = !paragraph.empty() && paragraph.back() == '\n';
        text += Wrapped(lineEnded ? paragraph.substr(0, paragraph.size() - 1) : paragraph, "- ", "  ");
    }
};

// A line of the report's opening, each line after the first indented.
inline std::string Line(const std::string& text) { return Wrapped(text, "", "  "); }

// A path in a step stands on a line of its own: it is copied whole, and the words around it break
// the same way whatever its length.
std::string OnItsOwnLine(const std::string& path);
// The paragraph and the next sentence, a blank between them unless a path's line has just ended.
void Then(std::string& paragraph, const std::string& sentence);
// "3 records of the list have": the opening of a step about some of a list's records.
std::string SomeRecords(std::size_t n, const std::string& which, const char* verbOne, const char* verbMany);

// "not there", "there, but it cannot be opened: ..."
std::string FailureText(OpenFailure failure, std::uint32_t error);
// What a player can do about a file that cannot be opened.
std::string FailureStep(OpenFailure failure);

// "11 rows, 8 built in and 3 add-on peds from the list (if ...)": the rows of a plan's menu, the
// list called as given.
std::string MenuRows(const CheckPlan& next, const char* list);

// "\"ap_m.xml.txt\", \"ap_m (1).xml\" and 2 more": names of files beside a place.
std::string NearMissNames(const std::vector<std::string>& names, std::size_t more);
