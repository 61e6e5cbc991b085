// The add-on check's Windows console front end: wide arguments, UTF-8 output, and a pause when it
// has a console window of its own (started from Explorer), so the player can read the report.
#include <cstdio>

#include "addon_check.h"

int wmain(int argc, wchar_t** argv) {
    SetConsoleOutputCP(CP_UTF8);
    std::vector<WidePath> arguments(argv + 1, argv + argc);
    WCHAR folder[MAX_PATH];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    const WidePath currentFolder = length > 0 && length < MAX_PATH ? WidePath(folder, length) : WidePath();

    int result = RunAddonCheck(arguments, currentFolder);

    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) {
        std::fputs("\nPress Enter to close this window.", stdout);
        std::fflush(stdout);
        std::getchar();
    }
    return result;
}
