#include "scenario.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "files.h"
#include "scenario_parse.h"
#include "scenario_runner.h"

namespace host {
namespace {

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
    std::unique_ptr<Runner> runner;
    try {
        std::vector<Step> steps = ParseScenario(content, name);
        runner.reset(new Runner(options, name));
        runner->Run(steps);
        runner->Finish();
    } catch (const Stop& stop) {
        if (runner) runner->Finish();
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", stop.message.c_str());
        std::fflush(stderr);
        return stop.code;
    }
    return ScenarioPassed;
}

}  // namespace host
