#pragma once
// Reading a scenario: each line to a step that the runner carries out.
#include <functional>
#include <string>
#include <vector>

namespace host {

class Runner;
typedef std::function<void(Runner&)> Action;

struct Step {
    int line;
    Action action;
};

// The steps of a scenario's text, one a directive; a line that is none stops it as unusable.
std::vector<Step> ParseScenario(const std::string& content, const std::string& name);

}  // namespace host
