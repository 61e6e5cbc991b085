// The host's entry: the command line, a temporary game folder and user profile, then the scenario.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files.h"
#include "scenario.h"
#include "scenario_parse.h"
#include "scenario_tokens.h"
#include "sim/builtin_counts.h"
#include "sim/key_names.h"
#include "sim/wide.h"

namespace {

// Printed after the message of each command-line error.
const char Usage[] =
    "usage: orvisten-host.exe --plugin PATH --scenario FILE [--addons PATH [--vehicles NAMES] [--props NAMES]]\n"
    "                         [--no-checks] [--check EXE] [--out DIR] [--work DIR] [--time-imports]\n"
    "       orvisten-host.exe --directives    (prints each directive's usage, as tests/scenarios/README.md has it)\n"
    "       orvisten-host.exe --keys          (prints the names of keys, as tests/scenarios/README.md has them)\n"
    "       orvisten-host.exe --expand TEXT   (prints TEXT, its {builtin}, {builtin+N}, {builtin-N} as numbers)\n";

// Every command-line error ends the run with ScenarioUnusable, the code an unusable scenario
// gives, after the message and usage go to stderr.
int UsageError(const char* message) {
    std::fprintf(stderr, "%s\n%s", message, Usage);
    return host::ScenarioUnusable;
}

// The command line comes in the code page; the host keeps its paths in UTF-8.
std::string FromCodePage(const char* text) {
    // With -1 the length counts the terminating null, so 1 means an empty text and 0 a failed
    // conversion; both give an empty string. The second call fills the buffer, and the resize
    // drops the null before the UTF-8 conversion.
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1) return std::string();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return sim::Utf8(wide);
}

}  // namespace

extern "C" int OrvistenHostMain(int argc, char** argv) {
    // The transcript and snapshots are byte streams: no carriage returns added on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    host::ScenarioOptions options;
    std::string work;
    // Options are read in order, and a path option given twice keeps its last value.
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--time-imports") {
            options.timeImports = true;
            continue;
        }
        if (option == "--no-checks") {
            options.checks = false;
            continue;
        }
        // As the last argument, --vehicles or --props has no value, so it falls through to the
        // lookup below and is reported as an unknown option.
        if ((option == "--vehicles" || option == "--props") && i + 1 < argc) {
            // Names apart by blanks, as make passes VEHICLES= and PROPS=.
            std::vector<std::string>& names = option == "--vehicles" ? options.vehicles : options.props;
            const std::string list = FromCodePage(argv[++i]);
            for (std::size_t start = 0; start < list.size();) {
                // Runs of blanks give no empty names: "a  b" yields "a" (0 to 1), nothing for the
                // span from 2 to 2, then "b" (3 to 4).
                const std::size_t end = std::min(list.find(' ', start), list.size());
                if (end > start) names.push_back(list.substr(start, end - start));
                start = end + 1;
            }
            continue;
        }
        // This, --keys and --directives print and return at once, so later arguments are not read
        // and no folder is made; this text goes to ExpandCounts as it came, not through
        // FromCodePage.
        if (option == "--expand" && i + 1 < argc) {
            // A text holding a brace of another form, as a message about one does, comes back as it is.
            std::string error;
            std::printf("%s\n", sim::ExpandCounts(argv[++i], error).c_str());
            return host::ScenarioPassed;
        }
        if (option == "--keys") {
            std::string names;
            for (const sim::KeyName& key : sim::KeyNames) names += std::string(names.empty() ? "" : " ") + key.name;
            std::printf("%s\n", names.c_str());
            return host::ScenarioPassed;
        }
        if (option == "--directives") {
            for (const std::string& usage : host::DirectiveUsages()) std::printf("%s\n", usage.c_str());
            return host::ScenarioPassed;
        }
        // The option names which string the next argument fills; every value comes from the code
        // page and goes into Windows form, so an absolute Unix path reaches the Z: drive.
        std::string* target = option == "--plugin"     ? &options.pluginPath
                              : option == "--scenario" ? &options.scenarioPath
                              : option == "--addons"   ? &options.addonsPath
                              : option == "--check"    ? &options.checkPath
                              : option == "--out"      ? &options.outDir
                              : option == "--work"     ? &work
                                                       : nullptr;
        if (target == nullptr) return UsageError(("unknown option " + option).c_str());
        if (i + 1 >= argc) return UsageError((option + " needs a value").c_str());
        *target = host::ToWindowsPath(FromCodePage(argv[++i]));
    }
    if (options.pluginPath.empty() || options.scenarioPath.empty()) return UsageError("--plugin and --scenario are needed");
    if (options.outDir.empty()) options.outDir = ".";
    if (work.empty()) {
        wchar_t temp[MAX_PATH + 1];
        DWORD length = GetTempPathW(MAX_PATH + 1, temp);
        // GetTempPathW returns the length without the null when it fits, or the size needed when
        // the buffer is too small; only a length that fit is used, otherwise the current folder.
        work = length > 0 && length < MAX_PATH + 1 ? sim::Utf8(std::wstring(temp, length)) : std::string(".");
    }

    // The process id keeps concurrent hosts apart, and a folder left by an earlier process with
    // the same id is removed before use.
    const std::string run = host::JoinPath(work, "orvisten-" + std::to_string(GetCurrentProcessId()));
    host::RemoveTree(run);
    options.gameDir = host::JoinPath(run, "game");
    options.profileDir = host::JoinPath(run, "profile");
    if (!host::MakeDirectories(options.gameDir) || !host::MakeDirectories(options.outDir) ||
        !host::MakeDirectories(options.profileDir)) {
        std::fprintf(stderr, "cannot create the game folder and profile under %s\n", work.c_str());
        return host::ScenarioUnusable;
    }

    int result = host::RunScenario(options);
    // Only a passed scenario removes the folders; any other result keeps them and prints where.
    if (result == host::ScenarioPassed) {
        host::RemoveTree(run);
    } else {
        std::fprintf(stderr, "the game folder and profile are kept in %s\n", run.c_str());
    }
    return result;
}
