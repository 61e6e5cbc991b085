// The add-on check's Windows console front end: its own reading of the command line, UTF-8
// output, and a pause when it has a console window of its own (started from Explorer), so the
// player can read the report.
#include <cstdio>

#include "addon_check.h"
#include "addon_gather.h"
#include "command_line.h"

namespace {

WidePath ModuleFolder() {
    WCHAR name[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, name, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return WidePath();
    return FolderOf(WidePath(name, length));
}

}  // namespace

int wmain(int, wchar_t**) {
    SetConsoleOutputCP(CP_UTF8);
    const std::vector<WidePath> arguments = SplitCommandLine(GetCommandLineW());
    WCHAR folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    const WidePath currentFolder = length > 0 && length < MAX_PATH ? WidePath(folder, length) : WidePath();

    const CheckOutcome outcome = RunAddonCheck(arguments, ModuleFolder(), currentFolder);
    std::fwrite(outcome.text.data(), 1, outcome.text.size(), stdout);

    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) {
        std::fputs("\nPress Enter to close this window.", stdout);
        std::fflush(stdout);
        std::getchar();
    }
    return outcome.exitCode;
}
