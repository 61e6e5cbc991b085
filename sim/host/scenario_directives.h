#pragma once
// The directives a scenario's lines are, in three tables by what they do: set up the world and the
// player's files, drive the plugin and the game, and expect. Read in that order, which is also the
// order of the reference in tests/scenarios/README.md.

#include "scenario.h"
#include "sim/table.h"
#include "scenario_tokens.h"

namespace host {

// A row of a table: a directive's name (an expectation's is `expect` and the word after it), its
// usage as tests/scenarios/README.md shows it, and the step that reads the rest of its line.
struct Directive {
    const char* name;
    const char* usage;
    Action (*parse)(Parser&);
};

typedef sim::Table<Directive> DirectiveTable;

extern const DirectiveTable SetupDirectives;        // scenario_setup.cpp
extern const DirectiveTable DrivingDirectives;      // scenario_driving.cpp
extern const DirectiveTable ExpectationDirectives;  // scenario_expectations.cpp

// One line's directive, read from its first word; `at` and `time` read another after their own.
Action ParseDirective(Parser& p);

}  // namespace host
