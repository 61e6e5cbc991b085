#pragma once
// The one seam to the platform: the script hook, Windows and the C runtime, called by their own
// names. The Windows build sees the real <windows.h> and links the real imports; the native build
// finds the stand-in's headers on its include path and links the simulated game instead.
#include <windows.h>
// After <windows.h>, which they build on.
#include <io.h>
#include <shlobj.h>

#include <cstdint>
#include <cstdio>
#include <string>

#if defined(_MSC_VER)
// MSVC decorates these declarations exactly as ScriptHookV.dll exports them.
#define SCRIPT_HOOK_FUNCTION
#else
// Other compilers mangle differently; our import library maps the plain names onto the
// decorated ones.
#define SCRIPT_HOOK_FUNCTION extern "C"
#endif

SCRIPT_HOOK_FUNCTION void scriptRegister(HMODULE module, void (*scriptMain)());
SCRIPT_HOOK_FUNCTION void scriptUnregister(HMODULE module);
SCRIPT_HOOK_FUNCTION void scriptWait(DWORD time);
SCRIPT_HOOK_FUNCTION void nativeInit(std::uint64_t hash);
SCRIPT_HOOK_FUNCTION void nativePush64(std::uint64_t value);
SCRIPT_HOOK_FUNCTION std::uint64_t* nativeCall();
SCRIPT_HOOK_FUNCTION std::uint8_t* getScriptHandleBaseAddress(int handle);

// Paths in the wide form of the platform's functions, whatever its code page lacks.
typedef std::basic_string<WCHAR> WidePath;

// An ASCII text as a wide one, unit for unit.
inline WidePath Widen(const char* ascii) {
    WidePath wide;
    while (*ascii != '\0') wide += static_cast<WCHAR>(*ascii++);
    return wide;
}

// What the C runtime's text mode puts on the disk for a line feed: CR LF on Windows. The native
// stand-in's files are glibc's, which keeps the line feed.
#if defined(_WIN32)
constexpr char TextModeLineEnd[] = "\r\n";
#else
constexpr char TextModeLineEnd[] = "\n";
#endif

#if defined(_WIN32) && defined(__GLIBCXX__)
// The GNU C++ runtime linked into the DLL takes an emergency pool for exceptions (73 KB) at load
// and never gives it back; unless it is freed at unload, every reload leaves one behind.
namespace __gnu_cxx {
void __freeres();
}
inline void ReleaseRuntimeMemory() { __gnu_cxx::__freeres(); }
#else
inline void ReleaseRuntimeMemory() {}
#endif
