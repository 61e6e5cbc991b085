#pragma once
// Scenarios: a world set up, keys pressed frame by frame against the loaded plugin, and what the
// game must show afterwards. The format is described in tests/scenarios/README.md.
//
//   scenario.cpp          RunScenario: reads the file, parses it whole, then runs its steps
//   scenario_tokens.cpp   a line's words (quotes, escapes, ranges), key names, quoting for messages
//   scenario_parse.cpp    the directives and expectations, each line to a step for the runner
//   scenario_runner.cpp   the runner: world and files set up, the plugin loaded, frames, transcript
//   scenario_expect.cpp   the runner's expectations: what the game must show
//   menu_reader.cpp       the drawn menu read back from the draw list: rows, selection, page line
#include <string>

namespace host {

struct ScenarioOptions {
    std::string pluginPath;    // the .asi to load, copied unmodified into the game folder
    std::string scenarioPath;
    std::string addonsPath;    // when set, the add-on list to use instead of the scenario's
    std::string checkPath;     // the players' add-on check, for the scenarios that run it
    std::string outDir;        // where snapshots go
    std::string gameDir;       // temporary game folder
    std::string profileDir;    // temporary user profile
    bool timeImports = false;  // `time` also tells the time in the plugin's file, memory and native calls
};

// Exit codes of the host.
const int ScenarioPassed = 0;
const int ScenarioFailed = 1;
const int ScenarioUnusable = 2;

// Ends a scenario: ScenarioFailed for an expectation that did not hold, ScenarioUnusable for a
// scenario that cannot be carried out as written.
struct Stop {
    int code;
    std::string message;
};

int RunScenario(const ScenarioOptions& options);

}  // namespace host
