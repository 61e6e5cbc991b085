#pragma once
// The players' add-on check, run as its own process in the scenario's world, and the report it
// printed held to a golden file.
#include <string>
#include <vector>

#include "check_run.h"

namespace host {

struct Runner;

struct CheckCall {
    unsigned long exitCode = 0;            // the one it must exit with
    std::string from;                      // where its .exe is put; empty: the game folder
    std::string in;                        // its current folder; empty: the folder it is in
    std::vector<CheckArgument> arguments;  // paths and typed folders still to resolve
};
void RunCheck(Runner& r, const CheckCall& call);
// The last check's report is the file beside the scenario, line ends aside.
void ExpectReport(const Runner& r, const std::string& path);

}  // namespace host
