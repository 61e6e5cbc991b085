#pragma once
// Runs the players' add-on check (PellucanOrvisten-check.exe) as its own process under Wine, in the
// scenario's world: it inherits the host's USERPROFILE, and the Documents folder that Windows
// reports to it is set where Windows keeps it, in the user's shell folders in the registry.
#include <string>
#include <vector>

namespace host {

struct CheckArgument {
    std::string text;
    // A path is quoted so that it arrives whole; a folder as typed ends in the backslash that tab
    // completion leaves before the closing quote; an unquoted path goes without quotes, cut at its
    // blanks; a bare word goes as it is.
    enum Form { Path, TypedFolder, Unquoted, Bare } form;
};

struct CheckRun {
    std::string tool;              // the .exe
    std::vector<CheckArgument> arguments;
    std::string folder;            // its current folder
    std::string documents;         // what Windows reports as Documents; empty: the lookup fails
    std::string missingFolder;     // a folder that does not exist, for a lookup that must fail
};

// The tool's standard output and error, byte for byte, and its exit code; false with a message
// when it cannot be run.
bool RunCheckTool(const CheckRun& run, std::string& output, unsigned long& exitCode, std::string& message);

// Puts back the Documents folder as it was before the first run.
void RestoreDocumentsSetting();

}  // namespace host
