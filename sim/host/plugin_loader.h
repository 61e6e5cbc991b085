#pragma once
// Loading the plugin into this process the way the game's loader does, and pointing its keyboard,
// tick counter, window in front and Documents folder imports at the simulated game, and its file
// opens at a log.
#include <windows.h>

#include <string>

namespace host {

// Rewrites, in memory only, the import address table slot through which the module calls
// dllName!function. False when the module imports no such function.
bool PatchImport(HMODULE module, const char* dllName, const char* function, const void* replacement);

// Patches GetAsyncKeyState and GetTickCount; on failure says which one is missing.
bool PatchInputImports(HMODULE module, std::string& missing);

// Patches GetForegroundWindow and GetWindowThreadProcessId, answering with the world's window in
// front (the game's process is this one: GetCurrentProcessId stays the real one). A plugin that
// imports neither is left as it is.
bool PatchWindowImports(HMODULE module, std::string& missing);

// Patches SHGetKnownFolderPath, answering FOLDERID_Documents from the world's documentsPath, and
// CoTaskMemFree, counting the answers freed. A plugin that imports neither is left as it is.
bool PatchFolderImports(HMODULE module, std::string& missing);

// Patches _wfopen, logging each open in the world's fileCalls as "_wfopen(MODE) PATH". False
// when the module does not import it.
bool PatchFileImports(HMODULE module);

}  // namespace host
