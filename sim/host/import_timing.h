#pragma once
// Where the plugin's time goes, for `make bench-wine`: its imports that read and write files,
// search, copy and allocate memory, and call the game's natives, patched in memory to pass through
// the host's clock. The plugin itself is not changed on the disk.
#include <windows.h>

#include <string>

namespace host {

// Patches every one of those imports that the plugin has.
void TimeImports(HMODULE plugin);
void ClearImportTimes();
// The time in each import since ClearImportTimes, most first ("fread 12.345 ms in 30 calls");
// empty when nothing is timed.
std::string ImportTimes();

}  // namespace host
