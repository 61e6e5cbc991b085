#pragma once
// Scenarios: a world set up, keys pressed frame by frame against the loaded plugin, and what the
// game must show afterwards. The format is described in tests/scenarios/README.md.
//
// The files of sim/host/, all but host_main.cpp linked into our stand-in ScriptHookV.dll beside
// the world:
//   host_main.cpp         orvisten-host.exe, the game's executable: it only enters host.cpp
//   host.cpp              the command line, a temporary game folder and user profile
//   scenario.cpp          RunScenario: reads the file, parses it whole, then runs its steps
//   scenario_tokens.cpp   a line's words (quotes, escapes, ranges) read one by one, key names, quoting
//   scenario_parse.cpp    the table of directives: each one's name, usage and parse step
//   scenario_runner.cpp   the state the steps share (files, plugin, transcript), messages, paths
// the runner's parts, each driving one thing:
//   scenario_world.cpp    the world and the player's files: models, profile, Documents, add-on list
//   scenario_frames.cpp   keys and time: frames run, the transcript of each, snapshots
//   scenario_library.cpp  the plugin loaded, unloaded, reloaded; the process's resources
//   scenario_check.cpp    the players' add-on check run in the scenario's world, and its report
//   scenario_expect.cpp   what the game must show
// and what they stand on:
//   menu_reader.cpp       the drawn menu read back from the draw list: rows, selection, page line
//   plugin_loader.cpp     the plugin's keyboard, clock, Documents and file-open imports patched
//   import_timing.cpp     the plugin's imports timed, for `make bench-wine`
//   resources.cpp         the process's TLS slots, handles and memory
//   check_run.cpp         the add-on check run as its own process
//   files.cpp             file helpers on UTF-8 Windows paths
#include <functional>
#include <string>
#include <vector>

namespace host {

struct ScenarioOptions {
    std::string pluginPath;    // the .asi to load, copied unmodified into the game folder
    std::string scenarioPath;
    std::string addonsPath;    // when set, the add-on list to use instead of the scenario's: every
                               // model it names is installed, a ped unless marked below
    std::vector<std::string> vehicles, props;  // models of the game that are no peds
    bool checks = true;        // false: the scenario's expectations are left out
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

// A line of a scenario, read: what it does when its turn comes.
struct Runner;
typedef std::function<void(Runner&)> Action;
struct Step {
    int line;
    Action action;
};

int RunScenario(const ScenarioOptions& options);

}  // namespace host
