#pragma once
// Reading a scenario: each line to a step, by the table of directives.
#include <string>
#include <vector>

#include "scenario.h"

namespace host {

// The steps of a scenario's text, one a directive; a line that is none stops it as unusable.
// Without checks, its expectations are read and left out.
std::vector<Step> ParseScenario(const std::string& content, const std::string& name, bool checks = true);

// Each directive's usage, in the table's order: the lines of the directive reference in
// tests/scenarios/README.md (`orvisten-host.exe --directives` prints them to compare).
std::vector<std::string> DirectiveUsages();

}  // namespace host
