#pragma once
// Runs the players' add-on check (PellucanOrvisten-check.exe) as its own process under Wine, in the
// scenario's world: it inherits the host's USERPROFILE, and the Documents folder that Windows
// reports to it is set where Windows keeps it, in the user's shell folders in the registry.
#include <string>
#include <vector>

namespace host {

struct CheckRun {
    std::string tool;              // the .exe
    std::vector<std::string> arguments;
    std::string folder;            // its current folder
    std::string documents;         // what Windows reports as Documents; empty: the lookup fails
    std::string missingFolder;     // a folder that does not exist, for a lookup that must fail
};

// The tool's standard output, byte for byte; false with a message when it cannot be run or does
// not exit with 0.
bool RunCheckTool(const CheckRun& run, std::string& output, std::string& message);

// Puts back the Documents folder as it was before the first run.
void RestoreDocumentsSetting();

}  // namespace host
