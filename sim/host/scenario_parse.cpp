/*
 * Turns a scenario's text into steps. ParseScenario splits the text into lines, tokenizes each and
 * hands every line with words to ParseDirective. ParseDirective finds the matching row across the
 * setup, driving and expectation tables and runs that row's parser, which returns the Action to
 * carry out later. Expectations are the rows whose names start with "expect ", and only the verb
 * expect reaches them.
 */
#include "scenario_parse.h"

#include <cstring>

#include "scenario_directives.h"
#include "scenario_tokens.h"

namespace host {
namespace {

// The order here is the search order and the order of DirectiveUsages.
const DirectiveTable* const Tables[] = {&SetupDirectives, &DrivingDirectives, &ExpectationDirectives};

// Seven is the length of "expect ".
bool IsExpectation(const Directive& d) { return std::strncmp(d.name, "expect ", 7) == 0; }

}  // namespace

Action ParseDirective(Parser& p) {
    const std::string verb = p.Text("directive");
    const bool expectation = verb == "expect";
    // After expect the next word joins the name, so "expect feed" is looked up as one row name.
    const std::string name = expectation ? "expect " + p.Text("what to expect") : verb;
    for (const DirectiveTable* table : Tables) {
        for (const Directive& d : *table) {
            // A plain verb never reaches an expectation row, and expect never reaches any other
            // row.
            if (IsExpectation(d) != expectation || name != d.name) continue;
            const char* outer = p.usage;
            // While the row's parser runs, errors show this directive's usage; the caller's usage
            // comes back after it returns.
            p.usage = d.usage;
            Action action = d.parse(p);
            p.usage = outer;
            return action;
        }
    }
    // Lists every usage, or only the expectations' when the line began with expect; substr(7)
    // drops the "expect " prefix from the name quoted.
    std::string message = expectation ? "unknown expectation " + Quote(name.substr(7)) + "; an expectation is one of:"
                                      : "unknown directive " + Quote(verb) + "; a line is one of:";
    for (const DirectiveTable* table : Tables) {
        for (const Directive& d : *table) {
            if (!expectation || IsExpectation(d)) message += std::string("\n  ") + d.usage;
        }
    }
    p.Error(message);
}

std::vector<Step> ParseScenario(const std::string& content, const std::string& name) {
    std::vector<Step> steps;
    int number = 0;
    std::size_t start = 0;
    // A final newline leaves start at the text's end, so it adds no empty line.
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string text = content.substr(start, end - start);
        start = end + 1;
        // number counts every line, blank ones too, so messages name the line in the file.
        ++number;
        // Lines ending in CR LF lose the CR.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::vector<Word> words = Tokenize(text, name, number);
        if (words.empty()) continue;
        Parser p(number, words, name);
        steps.push_back(Step{number, ParseDirective(p)});
    }
    return steps;
}

std::vector<std::string> DirectiveUsages() {
    std::vector<std::string> usages;
    for (const DirectiveTable* table : Tables) {
        for (const Directive& d : *table) usages.push_back(d.usage);
    }
    return usages;
}

}  // namespace host
