// The add-on check's Windows console front end: its own reading of the command line, UTF-8
// output, and a pause when it has a console window of its own (started from Explorer, not under
// Wine), so the player can read the report.
#include <cstdio>

#include <vector>

#include "addon_check.h"
#include "command_line.h"
#include "paths.h"
#include "wine.h"

namespace {

// Windows' longest path: a game folder may be deeper than MAX_PATH, and the check is to say so.
constexpr DWORD LongestPath = 32768;

WidePath ModuleFolder() {
    std::vector<WCHAR> name(LongestPath);
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), LongestPath);
    if (length == 0 || length >= LongestPath) return WidePath();
    return FolderOf(WidePath(name.data(), length));
}

WidePath CurrentFolder() {
    std::vector<WCHAR> folder(LongestPath);
    const DWORD length = GetCurrentDirectoryW(LongestPath, folder.data());
    return length > 0 && length < LongestPath ? WidePath(folder.data(), length) : WidePath();
}

}  // namespace

int wmain(int, wchar_t**) {
    SetConsoleOutputCP(CP_UTF8);
    const std::vector<WidePath> arguments = SplitCommandLine(GetCommandLineW());
    const CheckOutcome outcome = RunAddonCheck(arguments, ModuleFolder(), CurrentFolder());
    std::fwrite(outcome.text.data(), 1, outcome.text.size(), stdout);

    // A console of its own, which closes as the check ends (started from Explorer). Under Wine a
    // terminal's console looks the same, and stays.
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1 && !AskWine().present) {
        std::fputs("\nPress Enter to close this window.", stdout);
        std::fflush(stdout);
        std::getchar();
    }
    return outcome.exitCode;
}
