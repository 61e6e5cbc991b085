// The add-on check in the native build: the same program over the stand-in's Windows functions,
// which see the real file system. USERPROFILE comes from the environment, as a Wine prefix's user
// folder for instance; Linux reports no Documents folder of its own.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "addon_check.h"
#include "command_line.h"
#include "paths.h"
#include "runtime/wide_text.h"
#include "sim/world.h"

int main(int argc, char** argv) {
    if (const char* profile = std::getenv("USERPROFILE")) sim::TheWorld().environment["USERPROFILE"] = profile;
    std::vector<WidePath> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(WithoutStrayQuote(WideFromUtf8(argv[i])));
    char folder[4096];
    const WidePath currentFolder = getcwd(folder, sizeof folder) != nullptr ? WideFromUtf8(folder) : WidePath();
    const ssize_t length = readlink("/proc/self/exe", folder, sizeof folder - 1);
    const WidePath ownFolder = length > 0 ? FolderOf(WideFromUtf8(std::string(folder, static_cast<std::size_t>(length))))
                                          : WidePath();
    const CheckOutcome outcome = RunAddonCheck(arguments, ownFolder, currentFolder);
    std::fwrite(outcome.text.data(), 1, outcome.text.size(), stdout);
    return outcome.exitCode;
}
