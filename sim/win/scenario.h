#pragma once
// Scenarios: a world set up, keys pressed frame by frame against the loaded plugin, and what the
// game must show afterwards. The format is described in tests/scenarios/README.md.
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
};

// Exit codes of the host.
const int ScenarioPassed = 0;
const int ScenarioFailed = 1;
const int ScenarioUnusable = 2;

int RunScenario(const ScenarioOptions& options);

}  // namespace host
