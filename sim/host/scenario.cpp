/*
 * Runs one scenario file from start to end. It reads the file and parses every line into steps
 * before any step runs. It then begins the runner, runs each step with `runner.line` set to that
 * step's line, and finishes the runner. A Stop thrown while parsing or by a step ends the run with
 * that Stop's code and message, and FinishRunner is called on that path too.
 */
#include "scenario.h"

#include <cstdio>
#include <string>
#include <vector>

#include "files.h"
#include "scenario_parse.h"
#include "scenario_runner.h"

namespace host {
namespace {

// Cuts at the last backslash or slash, so "a\\b/c.txt" gives "c.txt"; a path with neither comes
// back whole.
std::string BaseName(const std::string& path) {
    std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

int RunScenario(const ScenarioOptions& options) {
    const std::string name = BaseName(options.scenarioPath);
    std::string content;
    if (!ReadBytes(options.scenarioPath, content)) {
        std::fprintf(stderr, "cannot read the scenario %s\n", options.scenarioPath.c_str());
        return ScenarioUnusable;
    }
    Runner runner{options, name};
    try {
        const std::vector<Step> steps = ParseScenario(content, name, options.checks);
        BeginRunner(runner);
        for (const Step& step : steps) {
            runner.line = step.line;
            step.action(runner);
        }
        FinishRunner(runner);
    } catch (const Stop& stop) {
        // The runner is finished on a stop as on a pass, and stdout is flushed before the message
        // goes to stderr so the message follows what was already printed.
        FinishRunner(runner);
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", stop.message.c_str());
        std::fflush(stderr);
        return stop.code;
    }
    return ScenarioPassed;
}

}  // namespace host
