/*
 * Sets up the game folder and machine state a scenario runs against: files for the plugin, hook
 * and loader, the hook's log, file times, a program with a chosen version resource, and launcher
 * registry values. Places records where each piece stands: a folder under the game folder, "" for
 * the folder itself, "-" for nowhere. Install moves a piece and PutPieces writes the hook and
 * loader. StartWithoutPlugin checks the pieces in order and decides whether the hook refuses the
 * game's version. Registry values written are kept in one list so that ForgetLaunchers can delete
 * them.
 */
#include "scenario_install.h"

#include <windows.h>
// After <windows.h>, which it builds on.
#include <winver.h>

#include <cstdio>
#include <cstdlib>

#include "files.h"
#include "scenario_runner.h"
#include "sim/player_files.h"
#include "sim/wide.h"

namespace host {
namespace {

const char HookFile[] = "ScriptHookV.dll";
const char HookLog[] = "ScriptHookV.log";

bool IsFile(const std::string& path) { return Exists(path) && !IsDirectory(path); }

std::string LoaderOf(const std::string& executable) {
    // The enhanced executable gets xinput1_4.dll; any other executable gets dinput8.dll.
    return SamePath(executable, sim::EnhancedExecutable) ? "xinput1_4.dll" : "dinput8.dll";
}

std::string& PlaceOf(Places& p, Piece piece) {
    // Returns a reference so that Install can assign the new place.
    return piece == Piece::Plugin ? p.pluginIn : piece == Piece::Hook ? p.hookIn : p.loaderIn;
}

std::string FileOf(const Places& p, Piece piece) {
    return piece == Piece::Plugin ? std::string(sim::PluginFileName) : piece == Piece::Hook ? HookFile : LoaderOf(p.executable);
}

// Where the piece stands as the scenario says; empty when it stands nowhere.
std::string PathOf(const Places& p, Piece piece, const std::string& where) {
    // "-" gives nowhere and "" the game folder; "scripts" gives the game folder, then scripts,
    // then the file name.
    if (where == "-") return std::string();
    return JoinPath(where.empty() ? p.gameDir : JoinPath(p.gameDir, where), FileOf(p, piece));
}

void Put(const Runner& r, Piece piece) {
    // PlaceOf is only read here; the cast lets the const Places reuse it.
    const std::string path = PathOf(r.places, piece, PlaceOf(const_cast<Places&>(r.places), piece));
    if (path.empty()) return;
    MakeDirectories(ParentFolder(path));
    // The file's whole content is the two bytes "MZ".
    if (!WriteBytes(path, "MZ")) Unusable(r, "cannot write " + path);
}

// "1.0.3095.0" as its four numbers; false unless it is one.
bool ParseVersion(const std::string& text, unsigned (&part)[4]) {
    // sscanf must fill all four: "1.0.3095" converts three and gives false.
    return std::sscanf(text.c_str(), "%u.%u.%u.%u", &part[0], &part[1], &part[2], &part[3]) == 4;
}

// Parts are compared in order and the first difference decides: 1.0.3095.0 against 1.0.2944.0 is
// newer. Equal versions, or either one unreadable, give false.
bool Newer(const std::string& a, const std::string& b) {
    unsigned x[4], y[4];
    if (!ParseVersion(a, x) || !ParseVersion(b, y)) return false;
    for (int i = 0; i < 4; ++i) {
        if (x[i] != y[i]) return x[i] > y[i];
    }
    return false;
}

// A file's last write, in local time.
void Stamp(const Runner& r, const std::string& path, SYSTEMTIME local) {
    FILETIME localTime, fileTime;
    HANDLE file = CreateFileW(sim::Utf16(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    // The local time is converted to file time before being set, and only the last-write time
    // changes.
    const bool stamped = file != INVALID_HANDLE_VALUE && SystemTimeToFileTime(&local, &localTime) &&
                         LocalFileTimeToFileTime(&localTime, &fileTime) && SetFileTime(file, nullptr, nullptr, &fileTime);
    // Read before CloseHandle, which could change the last error.
    const DWORD error = GetLastError();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!stamped) Unusable(r, "cannot stamp " + path + ": " + WindowsErrorText(error));
}

// The hook's log, as it writes it at a start, stamped with the scenario's clock for logs: a fixed
// local time, so that a report shows the same whatever the day.
void WriteHookLog(const Runner& r, bool unknownVersion) {
    const std::string path = JoinPath(r.places.gameDir, HookLog);
    std::string text = "// GTA V SCRIPT HOOK (build " + r.places.hookBuild + ", v" + r.places.hookKnows + ")\r\n";
    if (unknownVersion) text += "FATAL: Unknown game version\r\n";
    if (!WriteBytes(path, text)) Unusable(r, "cannot write " + path);
    // The day-of-week field is ignored by the conversion, so 0 does no harm.
    Stamp(r, path, SYSTEMTIME{2026, 12, 0, 17, 18, 0, 0, 0});
}

// A VS_VERSIONINFO of the fixed part alone: its header, its key, and VS_FIXEDFILEINFO at a
// 32-bit boundary.
std::string VersionBlock(const unsigned (&part)[4]) {
    VS_FIXEDFILEINFO info = {};
    info.dwSignature = 0xFEEF04BD;
    info.dwStrucVersion = 0x10000;
    // Two parts per DWORD: 1.0.3095.0 gives 1<<16|0 for the high half and 3095<<16|0 for the low.
    info.dwFileVersionMS = part[0] << 16 | part[1];
    info.dwFileVersionLS = part[2] << 16 | part[3];
    info.dwProductVersionMS = info.dwFileVersionMS;
    info.dwProductVersionLS = info.dwFileVersionLS;
    info.dwFileOS = VOS_NT_WINDOWS32;
    info.dwFileType = VFT_APP;
    const std::wstring key = L"VS_VERSION_INFO";
    // Six bytes held for the three header words, filled in last once the length is known.
    std::string block(6, '\0');
    block.append(reinterpret_cast<const char*>(key.c_str()), (key.size() + 1) * sizeof(wchar_t));
    // The key is 16 UTF-16 units (32 bytes), so 6 + 32 = 38 rounds up to 40 before the fixed info.
    block.resize((block.size() + 3) & ~std::size_t(3), '\0');
    block.append(reinterpret_cast<const char*>(&info), sizeof info);
    // Total length, length of the value (the fixed info), and type 0 for binary data.
    const WORD header[3] = {static_cast<WORD>(block.size()), static_cast<WORD>(sizeof info), 0};
    block.replace(0, sizeof header, reinterpret_cast<const char*>(header), sizeof header);
    return block;
}

// Registry values set by launcher lines, to be deleted at the end.
struct SetValue {
    std::wstring key;
    std::wstring name;
};
std::vector<SetValue>& ValuesSet() {
    // One list for the whole process, so values from every scenario are deleted together.
    static std::vector<SetValue> values;
    return values;
}

void SetRegistry(const Runner& r, const std::string& key, const std::string& name, const std::string& value) {
    HKEY opened;
    const std::wstring wideKey = sim::Utf16(key);
    // The key is created in the 64-bit view of the local machine hive, with WOW6432Node spelled
    // out in the path.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, wideKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr,
                        &opened, nullptr) != ERROR_SUCCESS) {
        Unusable(r, "cannot write the registry key " + key);
    }
    const std::wstring wide = sim::Utf16(value);
    const LONG set = RegSetValueExW(opened, sim::Utf16(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                                    static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
    if (set != ERROR_SUCCESS) Unusable(r, "cannot write the registry value " + key + ", " + name);
    // Recorded only after the value is written; writing the same value twice records it twice.
    ValuesSet().push_back(SetValue{wideKey, sim::Utf16(name)});
}

// A path in a Steam library list: its backslashes doubled.
std::string Escaped(const std::string& path) {
    std::string text;
    // C:\Games becomes C:\\Games.
    for (char c : path) text += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return text;
}

}  // namespace

void Install(Runner& r, Piece piece, const std::string& where) {
    Places& p = r.places;
    // The piece's old file or tree is removed before its place changes.
    const std::string old = PathOf(p, piece, PlaceOf(p, piece));
    if (!old.empty()) RemoveTree(old);
    PlaceOf(p, piece) = where;
    // The plugin is not written here; clearing pluginCopied leaves it to be copied again.
    if (piece == Piece::Plugin) {
        p.pluginCopied = false;
        return;
    }
    Put(r, piece);
}

void PutPieces(Runner& r) {
    Put(r, Piece::Hook);
    Put(r, Piece::Loader);
}

// Empty when the plugin is placed at "-".
std::string PluginCopyPath(const Runner& r) { return PathOf(r.places, Piece::Plugin, r.places.pluginIn); }

void SetHook(Runner& r, const std::string& knows, const std::string& build) {
    unsigned part[4];
    // Only the known version is checked; the build text is stored as given.
    if (!ParseVersion(knows, part)) Unusable(r, "a game version is four numbers, as 1.0.3095.0, not " + knows);
    r.places.hookKnows = knows;
    r.places.hookBuild = build;
}

// Returns why the start stops, or "" when it goes on. The loader, the plugin beside the executable
// and the hook are checked in that order, and the first missing one decides.
std::string StartWithoutPlugin(Runner& r) {
    const Places& p = r.places;
    const std::string exe = p.executable;
    const std::string loader = LoaderOf(exe);
    if (!IsFile(JoinPath(p.gameDir, loader))) return "the ASI loader " + loader + " is not in the game folder";
    if (!IsFile(p.gamePlugin)) return std::string(sim::PluginFileName) + " is not beside " + exe;
    if (!IsFile(JoinPath(p.gameDir, HookFile))) return std::string(HookFile) + " is not in the game folder";
    // With no known version set, no log is written and the start goes on.
    if (p.hookKnows.empty()) return std::string();
    // Only a game newer than the hook's version is unknown; equal or older is known.
    const bool unknown = Newer(p.exeVersion, p.hookKnows);
    WriteHookLog(r, unknown);
    return unknown ? "the script hook stops: FATAL: Unknown game version (it knows up to " + p.hookKnows + ", the game is " +
                         p.exeVersion + ")"
                   : std::string();
}

void SetWritten(Runner& r, const std::string& path, const std::string& time) {
    unsigned year, month, day, hour, minute;
    // Five numbers are read and seconds are zero; an impossible date fails later in Stamp's
    // conversion.
    if (std::sscanf(time.c_str(), "%u-%u-%u %u:%u", &year, &month, &day, &hour, &minute) != 5) {
        Unusable(r, "a time is written 2026-12-17 19:30, not " + time);
    }
    Stamp(r, ResolvePath(r, path),
          SYSTEMTIME{static_cast<WORD>(year), static_cast<WORD>(month), 0, static_cast<WORD>(day), static_cast<WORD>(hour),
                     static_cast<WORD>(minute), 0, 0});
}

void StampVersion(Runner& r, const std::string& path, const std::string& version) {
    unsigned part[4];
    if (!ParseVersion(version, part)) Unusable(r, "a version is four numbers, as 1.0.3095.0, not " + version);
    // Any program will do for the resource to be in: the host's own.
    wchar_t self[MAX_PATH];
    // A length of MAX_PATH or more means the path was cut short.
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring target = sim::Utf16(path);
    if (length == 0 || length >= MAX_PATH || !CopyFileW(self, target.c_str(), FALSE)) {
        Unusable(r, "cannot copy a program to " + path + ": " + WindowsErrorText(GetLastError()));
    }
    std::string block = VersionBlock(part);
    HANDLE update = BeginUpdateResourceW(target.c_str(), FALSE);
    // FALSE keeps the copy's other resources and replaces only the version block.
    if (update == nullptr ||
        !UpdateResourceW(update, reinterpret_cast<LPCWSTR>(RT_VERSION), MAKEINTRESOURCEW(VS_VERSION_INFO),
                         MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), &block[0], static_cast<DWORD>(block.size())) ||
        !EndUpdateResourceW(update, FALSE)) {
        Unusable(r, "cannot give " + path + " a version resource: " + WindowsErrorText(GetLastError()));
    }
    // Recorded only once the resource is written.
    r.places.exeVersion = version;
}

void SetLauncher(Runner& r, const std::string& kind, const std::vector<std::string>& paths) {
    const std::string software = "SOFTWARE\\WOW6432Node\\";
    // "none" deletes every value set so far and needs no path.
    if (kind == "none") {
        ForgetLaunchers();
        return;
    }
    if (paths.empty()) Unusable(r, "launcher " + kind + " names a folder");
    // Only the first path goes into the registry.
    const std::string first = ResolvePath(r, paths[0]);
    if (kind == "rockstar") {
        SetRegistry(r, software + "Rockstar Games\\Grand Theft Auto V", "InstallFolder", first);
    } else if (kind == "steam") {
        SetRegistry(r, software + "Rockstar Games\\GTAV", "InstallFolderSteam", first);
    } else if (kind == "uninstall") {
        SetRegistry(r, software + "Microsoft\\Windows\\CurrentVersion\\Uninstall\\{5EFC6C07-6B87-43FC-9524-F9E967241741}",
                    "DisplayIcon", "\"" + first + "\",0");
    } else if (kind == "steam-library") {
        SetRegistry(r, software + "Valve\\Steam", "InstallPath", first);
        std::string vdf = "\"libraryfolders\"\r\n{\r\n";
        // Each path becomes an entry numbered from 0 in a libraryfolders.vdf under the first
        // path's steamapps folder.
        for (std::size_t i = 0; i < paths.size(); ++i) {
            vdf += "\t\"" + std::to_string(i) + "\"\r\n\t{\r\n\t\t\"path\"\t\t\"" + Escaped(ResolvePath(r, paths[i])) +
                   "\"\r\n\t\t\"label\"\t\t\"\"\r\n\t}\r\n";
        }
        const std::string list = JoinPath(first, "steamapps\\libraryfolders.vdf");
        MakeDirectories(ParentFolder(list));
        if (!WriteBytes(list, vdf + "}\r\n")) Unusable(r, "cannot write " + list);
    } else {
        Unusable(r, "a launcher is rockstar, steam, uninstall, steam-library or none, not " + kind);
    }
}

void ForgetLaunchers() {
    for (const SetValue& value : ValuesSet()) {
        HKEY opened;
        // A key that can no longer be opened is skipped; the list is cleared in any case.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, value.key.c_str(), 0, KEY_SET_VALUE | KEY_WOW64_64KEY, &opened) != ERROR_SUCCESS) {
            continue;
        }
        RegDeleteValueW(opened, value.name.c_str());
        RegCloseKey(opened);
    }
    ValuesSet().clear();
}

}  // namespace host
