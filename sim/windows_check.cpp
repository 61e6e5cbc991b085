// The Windows functions only the players' add-on check calls, for the native build: the registry's
// string values, version resources and a file's last write from the world, and Wine's exports when
// the world runs under Wine.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "../src/runtime/platform.h"
#include "sim/wide.h"
#include "sim/world.h"

namespace {

// Lowers ASCII A to Z byte by byte; other bytes, including those of multi-byte UTF-8 characters,
// pass unchanged.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Converts a wide Windows path to UTF-8 and turns each backslash into a slash. This is the form
// the world's fileVersions are keyed by and that stat is given.
std::string HostPath(const WCHAR* path) {
    std::string p = sim::Utf8(path);
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    return p;
}

// A key the check opened: its path below HKEY_LOCAL_MACHINE, letter case aside.
struct OpenKey {
    // Held as "hklm\" plus the lowered subkey plus a trailing backslash, so appending a lowered
    // value name gives a full registry entry name.
    std::string path;
};

// Seconds since 1970 and FILETIME's hundreds of nanoseconds since 1601.
constexpr std::uint64_t EpochDifference = 11644473600ull;

// The pointer stays valid only while the world's wineVersion string is left unchanged.
const char* WineVersion() { return sim::TheWorld().wineVersion.c_str(); }

// C:\ is the prefix's dosdevices/c:; a path of the host's file system is its own Linux name.
char* WineUnixFileName(const WCHAR* path) {
    const sim::World& w = sim::TheWorld();
    std::string name = HostPath(path);
    if (name.size() >= 2 && name[1] == ':') {
        const char drive = static_cast<char>(name[0] | 0x20);
        name = drive == 'z' ? name.substr(2) : w.winePrefix + "/dosdevices/" + drive + ":" + name.substr(2);
    }
    // Allocated with malloc so the caller can release it through HeapFree, which calls free.
    char* copy = static_cast<char*>(std::malloc(name.size() + 1));
    std::memcpy(copy, name.c_str(), name.size() + 1);
    return copy;
}

// Only their addresses matter: GetModuleHandleW hands them out and GetProcAddress compares against
// them.
HINSTANCE__ ntdllModule;
HINSTANCE__ kernelModule;

}  // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, HKEY* opened) {
    sim::SimScope scope;
    *opened = nullptr;
    if (key != HKEY_LOCAL_MACHINE) return ERROR_FILE_NOT_FOUND;
    // The trailing backslash makes the prefix match whole key components only, so "...\foo" does
    // not open because of an entry under "...\foobar". A key opens when any value lies below it,
    // at any depth.
    const std::string path = "hklm\\" + Lower(sim::Utf8(subKey)) + "\\";
    for (const auto& value : sim::TheWorld().registry) {
        if (Lower(value.first).compare(0, path.size(), path) != 0) continue;
        *opened = reinterpret_cast<HKEY>(new OpenKey{path});
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, BYTE* data, LPDWORD size) {
    sim::SimScope scope;
    // The key must be a handle from RegOpenKeyExW.
    const std::string path = reinterpret_cast<OpenKey*>(key)->path + Lower(sim::Utf8(name));
    for (const auto& value : sim::TheWorld().registry) {
        if (Lower(value.first) != path) continue;
        const std::basic_string<WCHAR> wide = sim::Utf16(value.second);
        // Bytes including the terminating NUL: a 5-character value needs (5+1)*2 = 12.
        const DWORD needed = static_cast<DWORD>((wide.size() + 1) * sizeof(WCHAR));
        if (type != nullptr) *type = REG_SZ;
        // With no buffer, only the needed size is reported, for the usual ask-then-fetch pair of
        // calls.
        if (data == nullptr) {
            *size = needed;
            return ERROR_SUCCESS;
        }
        // A buffer that is too short gets nothing copied; the needed size comes back with
        // ERROR_MORE_DATA.
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, wide.c_str(), needed);
        *size = needed;
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RegCloseKey(HKEY key) {
    sim::SimScope scope;
    delete reinterpret_cast<OpenKey*>(key);
    return ERROR_SUCCESS;
}

// A version resource is its fixed part alone.
DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle) {
    sim::SimScope scope;
    *handle = 0;
    // The block size reported here is exactly one VS_FIXEDFILEINFO, which GetFileVersionInfoW then
    // fills.
    if (sim::TheWorld().fileVersions.count(HostPath(fileName)) == 0) {
        sim::TheWorld().lastError = 1813;  // ERROR_RESOURCE_TYPE_NOT_FOUND
        return 0;
    }
    return sizeof(VS_FIXEDFILEINFO);
}

BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD, DWORD size, LPVOID data) {
    sim::SimScope scope;
    const auto found = sim::TheWorld().fileVersions.find(HostPath(fileName));
    if (found == sim::TheWorld().fileVersions.end() || size < sizeof(VS_FIXEDFILEINFO)) return FALSE;
    VS_FIXEDFILEINFO info{};
    info.dwSignature = 0xFEEF04BD;
    info.dwFileVersionMS = static_cast<DWORD>(found->second[0]) << 16 | found->second[1];
    info.dwFileVersionLS = static_cast<DWORD>(found->second[2]) << 16 | found->second[3];
    std::memcpy(data, &info, sizeof info);
    return TRUE;
}

BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, LPVOID* buffer, UINT* length) {
    sim::SimScope scope;
    // Only the root subblock is answered, and it points at the block itself, since the block is
    // nothing but the fixed part.
    if (sim::Utf8(subBlock) != "\\") return FALSE;
    *buffer = const_cast<void*>(block);
    *length = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
}

BOOL GetFileAttributesExW(LPCWSTR fileName, GET_FILEEX_INFO_LEVELS, LPVOID information) {
    sim::SimScope scope;
    struct stat info;
    if (stat(HostPath(fileName).c_str(), &info) != 0) {
        sim::TheWorld().lastError = ERROR_FILE_NOT_FOUND;
        return FALSE;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // Anything not a folder reports as normal, and the size fills only the low 32 bits.
    data.dwFileAttributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    // Unix seconds plus the 1601 to 1970 gap, times ten million: an mtime of 0 gives
    // 116444736000000000 ticks.
    const std::uint64_t ticks = (static_cast<std::uint64_t>(info.st_mtime) + EpochDifference) * 10000000ull;
    data.ftLastWriteTime = FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    data.nFileSizeLow = static_cast<DWORD>(info.st_size);
    std::memcpy(information, &data, sizeof data);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, FILETIME* localTime) {
    *localTime = *fileTime;
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
    const std::uint64_t ticks = static_cast<std::uint64_t>(fileTime->dwHighDateTime) << 32 | fileTime->dwLowDateTime;
    // Reverses the conversion in GetFileAttributesExW; any sub-second ticks are dropped.
    const std::time_t seconds = static_cast<std::time_t>(ticks / 10000000ull - EpochDifference);
    std::tm parts;
    // The fields go in SYSTEMTIME order: year, 1-based month, weekday, day, hour, minute, second,
    // and milliseconds of 0.
    if (gmtime_r(&seconds, &parts) == nullptr) return FALSE;
    *systemTime = SYSTEMTIME{static_cast<WORD>(parts.tm_year + 1900), static_cast<WORD>(parts.tm_mon + 1),
                             static_cast<WORD>(parts.tm_wday), static_cast<WORD>(parts.tm_mday),
                             static_cast<WORD>(parts.tm_hour), static_cast<WORD>(parts.tm_min),
                             static_cast<WORD>(parts.tm_sec), 0};
    return TRUE;
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    sim::SimScope scope;
    // A null name gives the world's executable module, as for the process itself.
    if (moduleName == nullptr) return sim::TheWorld().exeModule;
    const std::string name = Lower(sim::Utf8(moduleName));
    if (name == "ntdll.dll") return &ntdllModule;
    if (name == "kernel32.dll") return &kernelModule;
    return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    sim::SimScope scope;
    // Outside Wine, neither Wine export resolves, so the check sees plain Windows.
    if (!sim::TheWorld().underWine) return nullptr;
    if (module == &ntdllModule && std::strcmp(name, "wine_get_version") == 0) {
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(WineVersion));
    }
    if (module == &kernelModule && std::strcmp(name, "wine_get_unix_file_name") == 0) {
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(WineUnixFileName));
    }
    return nullptr;
}

// A fixed nonzero handle that HeapFree ignores; HeapFree frees with free, matching the malloc in
// WineUnixFileName.
HANDLE GetProcessHeap() { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x50)); }

BOOL HeapFree(HANDLE, DWORD, LPVOID block) {
    std::free(block);
    return TRUE;
}
