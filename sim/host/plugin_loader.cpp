/*
 * Sends chosen imports of the loaded plugin to the host's simulated functions by rewriting the
 * plugin's import address table in memory. PatchImport finds the slot of one dllName and function
 * pair, and the Patch functions below apply it to key state, tick count, the foreground window,
 * the Documents lookup and _wfopen, naming the import they could not patch. Each replacement
 * enters a sim::SimScope before touching the world. The Documents lookup and CoTaskMemFree work as
 * a pair: each answer handed out is recorded in Answers() and counted live in the world, and
 * freeing it takes it out again, so the count shows the answers not yet freed.
 */
#include "plugin_loader.h"

#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "files.h"
#include "sim/wide.h"
#include "sim/world.h"

namespace host {
namespace {

// The signature of SHGetKnownFolderPath.
typedef HRESULT(WINAPI* KnownFolderFunction)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*);
// Set by PatchFolderImports before any patch; when shell32 is not loaded it stays null and the
// lookup is not patched, so the simulated one never calls through null.
KnownFolderFunction RealSHGetKnownFolderPath = nullptr;

// The answers handed to the plugin and not yet freed.
std::set<void*>& Answers() {
    // A function-local static, built on first use and kept for the process's life.
    static std::set<void*> answers;
    return answers;
}

// The Documents folder as the scenario has it, in memory the plugin frees with CoTaskMemFree.
HRESULT WINAPI SimulatedSHGetKnownFolderPath(REFKNOWNFOLDERID folder, DWORD flags, HANDLE token, PWSTR* path) {
    // Other folders pass through to the real function; each Documents lookup is counted, whether
    // it fails or not.
    if (!IsEqualGUID(folder, FOLDERID_Documents)) return RealSHGetKnownFolderPath(folder, flags, token, path);
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    ++w.knownFolderLookups;
    *path = nullptr;
    // An empty documentsPath makes the lookup fail: the path is set to null, and nothing is
    // allocated or counted live.
    if (w.documentsPath.empty()) return E_FAIL;
    std::wstring wide = sim::Utf16(w.documentsPath);
    // The size includes the terminating null: a 10-character path takes 22 bytes.
    std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    *path = static_cast<PWSTR>(CoTaskMemAlloc(bytes));
    if (*path == nullptr) return E_OUTOFMEMORY;
    std::memcpy(*path, wide.c_str(), bytes);
    // An answer is recorded only after its allocation succeeds.
    Answers().insert(*path);
    ++w.knownFolderPathsLive;
    return S_OK;
}

void WINAPI SimulatedCoTaskMemFree(LPVOID block) {
    {
        sim::SimScope scope;
        // Only blocks from the simulated lookup lower the live count; the set keeps a second free
        // of the same block from counting twice, and any other block is just freed. The scope
        // closes before the real free runs.
        if (Answers().erase(block) != 0) --sim::TheWorld().knownFolderPathsLive;
    }
    CoTaskMemFree(block);
}

SHORT WINAPI SimulatedGetAsyncKeyState(int virtualKey) {
    sim::SimScope scope;
    return sim::KeyState(virtualKey);
}

DWORD WINAPI SimulatedGetTickCount() {
    sim::SimScope scope;
    return sim::TickCount();
}

HWND WINAPI SimulatedGetForegroundWindow() {
    sim::SimScope scope;
    return sim::ForegroundWindow();
}

DWORD WINAPI SimulatedGetWindowThreadProcessId(HWND window, LPDWORD processId) {
    sim::SimScope scope;
    return sim::WindowThreadProcessId(window, processId);
}

// Every file the plugin opens through the C runtime, in the world's log of file calls, in the
// form the native stand-in logs it.
FILE* __cdecl CountedWfopen(const wchar_t* path, const wchar_t* mode) {
    {
        sim::SimScope scope;
        // Logged before the open, so an open that fails is logged too.
        sim::TheWorld().fileCalls.push_back("_wfopen(" + sim::Utf8(mode) + ") " + sim::Utf8(path));
    }
    return _wfopen(path, mode);
}

bool WriteSlot(ULONGLONG* slot, const void* replacement) {
    DWORD old;
    // The table may sit on a read-only page; protection is lifted for the one 8-byte write and put
    // back after, and a failed put-back is ignored.
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return false;
    *slot = reinterpret_cast<ULONGLONG>(replacement);
    VirtualProtect(slot, sizeof *slot, old, &old);
    return true;
}

}  // namespace

bool PatchImport(HMODULE module, const char* dllName, const char* function, const void* replacement) {
    BYTE* base = reinterpret_cast<BYTE*>(module);
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // Only the 64-bit header layout is read.
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
    const IMAGE_NT_HEADERS64* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return false;
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A module without an import directory has nothing to patch.
    if (directory.VirtualAddress == 0) return false;

    // Resolved addresses identify the function when a descriptor keeps no name table.
    HMODULE exporter = GetModuleHandleA(dllName);
    FARPROC resolved = exporter != nullptr ? GetProcAddress(exporter, function) : nullptr;

    for (const IMAGE_IMPORT_DESCRIPTOR* import =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         import->Name != 0; ++import) {
        // DLL names match regardless of case, so "KERNEL32.dll" in the table matches
        // "kernel32.dll".
        if (_stricmp(reinterpret_cast<const char*>(base + import->Name), dllName) != 0) continue;
        ULONGLONG* slots = reinterpret_cast<ULONGLONG*>(base + import->FirstThunk);
        if (import->OriginalFirstThunk != 0) {
            // The name table runs beside the slots: its entry i describes slot i.
            const ULONGLONG* names = reinterpret_cast<const ULONGLONG*>(base + import->OriginalFirstThunk);
            for (std::size_t i = 0; names[i] != 0; ++i) {
                // An import by ordinal has no name to compare, so it is skipped.
                if (IMAGE_SNAP_BY_ORDINAL64(names[i])) continue;
                const IMAGE_IMPORT_BY_NAME* byName =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + static_cast<DWORD>(names[i]));
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
                    // Only the first matching slot is patched, and the search ends there.
                    return WriteSlot(&slots[i], replacement);
                }
            }
        } else if (resolved != nullptr) {
            for (std::size_t i = 0; slots[i] != 0; ++i) {
                // Without a name table the slot is matched by value, which works only when the
                // loader put in the same address GetProcAddress returns.
                if (slots[i] == reinterpret_cast<ULONGLONG>(resolved)) return WriteSlot(&slots[i], replacement);
            }
        }
    }
    // False when the plugin does not import from the DLL or the function is not found.
    return false;
}

// Both imports are required, checked in this order; a first patch stays in place when the second
// fails.
bool PatchInputImports(HMODULE module, std::string& missing) {
    if (!PatchImport(module, "user32.dll", "GetAsyncKeyState",
                     reinterpret_cast<const void*>(&SimulatedGetAsyncKeyState))) {
        missing = "user32.dll!GetAsyncKeyState";
        return false;
    }
    if (!PatchImport(module, "kernel32.dll", "GetTickCount", reinterpret_cast<const void*>(&SimulatedGetTickCount))) {
        missing = "kernel32.dll!GetTickCount";
        return false;
    }
    return true;
}

bool PatchWindowImports(HMODULE module, std::string& missing) {
    const bool front = PatchImport(module, "user32.dll", "GetForegroundWindow",
                                   reinterpret_cast<const void*>(&SimulatedGetForegroundWindow));
    const bool process = PatchImport(module, "user32.dll", "GetWindowThreadProcessId",
                                     reinterpret_cast<const void*>(&SimulatedGetWindowThreadProcessId));
    // A plugin from before it asked (make bench-wine's earlier builds) imports neither.
    if (front == process) return true;
    // One without the other is an error that names the import missing; when both are patched,
    // front equals process and the check above has already returned true.
    missing = front ? "user32.dll!GetWindowThreadProcessId" : "user32.dll!GetForegroundWindow";
    return false;
}

bool PatchFolderImports(HMODULE module, std::string& missing) {
    HMODULE shell = GetModuleHandleA("shell32.dll");
    RealSHGetKnownFolderPath =
        shell != nullptr ? reinterpret_cast<KnownFolderFunction>(reinterpret_cast<void*>(GetProcAddress(shell, "SHGetKnownFolderPath"))) : nullptr;
    const bool lookup = RealSHGetKnownFolderPath != nullptr &&
                        PatchImport(module, "shell32.dll", "SHGetKnownFolderPath",
                                    reinterpret_cast<const void*>(&SimulatedSHGetKnownFolderPath));
    const bool release = PatchImport(module, "ole32.dll", "CoTaskMemFree", reinterpret_cast<const void*>(&SimulatedCoTaskMemFree));
    // A plugin from before the lookup (make bench-wine's baseline) imports neither: nothing to answer.
    if (lookup == release) return true;
    // Only one of the pair patched fails, naming the import missing.
    missing = lookup ? "ole32.dll!CoTaskMemFree" : "shell32.dll!SHGetKnownFolderPath";
    return false;
}

bool PatchFileImports(HMODULE module) {
    // Only _wfopen is counted; the result tells whether the plugin imports it.
    return PatchImport(module, "msvcrt.dll", "_wfopen", reinterpret_cast<const void*>(&CountedWfopen));
}

}  // namespace host
