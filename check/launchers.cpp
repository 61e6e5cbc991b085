#include "launchers.h"

#include <cstdio>

#include "addon_gather.h"
#include "catalogue/file_names.h"
#include "paths.h"
#include "report_text.h"
#include "runtime/wide_text.h"

namespace {

// The launchers are 32-bit programs: what they write lands below WOW6432Node in the 64-bit view.
const char RockstarKey[] = "SOFTWARE\\WOW6432Node\\Rockstar Games\\Grand Theft Auto V";
const char SteamGameKey[] = "SOFTWARE\\WOW6432Node\\Rockstar Games\\GTAV";
const char UninstallKey[] =
    "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{5EFC6C07-6B87-43FC-9524-F9E967241741}";
const char SteamKey[] = "SOFTWARE\\WOW6432Node\\Valve\\Steam";

// The folders each edition has in a Steam library.
const char* const SteamFolders[] = {"steamapps\\common\\Grand Theft Auto V", "steamapps\\common\\Grand Theft Auto V Enhanced"};

// Windows' longest path, in UTF-16 units: no value of ours is longer.
constexpr DWORD LongestValue = 32767;
// The library list is a few hundred bytes; more than this is no list of Steam's.
constexpr std::size_t LongestLibraryList = 1 << 20;

// A string value of HKEY_LOCAL_MACHINE, as it stands; empty when there is none.
WidePath ValueOf(const char* key, const char* name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Widen(key).c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &opened) !=
        ERROR_SUCCESS) {
        return WidePath();
    }
    std::vector<WCHAR> data(LongestValue + 1);
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(data.size() * sizeof(WCHAR));
    const LONG result = RegQueryValueExW(opened, Widen(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    RegCloseKey(opened);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return WidePath();
    WidePath value(data.data(), size / sizeof(WCHAR));
    while (!value.empty() && value.back() == 0) value.pop_back();
    return value;
}

// A value as a folder: without the blanks and quotes around it, nor separators at its end.
WidePath Trimmed(WidePath value) {
    auto strip = [](WCHAR c) { return c == ' ' || c == '\t' || c == '"'; };
    while (!value.empty() && strip(value.back())) value.pop_back();
    std::size_t first = 0;
    while (first < value.size() && strip(value[first])) ++first;
    return WithoutEndSeparators(value.substr(first));
}

void Add(std::vector<RecordedGame>& games, const WidePath& folder, Launcher launcher, const std::string& recordedBy) {
    if (!HoldsGame(folder)) return;
    for (const RecordedGame& game : games) {
        if (SameFileName(Utf8FromWide(game.folder), Utf8FromWide(folder))) return;
    }
    games.push_back(RecordedGame{folder, launcher, recordedBy});
}

// The folder a registry value names, or the one above it: tools that read these values strip what
// stands around the path, so the executable decides.
void AddValue(std::vector<RecordedGame>& games, const char* key, const char* name, Launcher launcher,
              const char* recordedBy) {
    const WidePath folder = Trimmed(ValueOf(key, name));
    if (folder.empty()) return;
    Add(games, HoldsGame(folder) ? folder : FolderOf(folder), launcher, recordedBy);
}

}  // namespace

std::vector<std::string> SteamLibraries(const std::string& vdf) {
    // Its tokens: quoted strings, with \\ and \" inside them, and braces. A key is followed by its
    // value, a string or a block in braces; "path"'s values are the libraries.
    std::vector<std::string> libraries;
    std::string key;
    bool keyRead = false;
    for (std::size_t at = 0; at < vdf.size() && libraries.size() < MaxLibraries; ++at) {
        if (vdf[at] != '"') {
            if (vdf[at] == '{' || vdf[at] == '}') keyRead = false;
            continue;
        }
        std::string text;
        for (++at; at < vdf.size() && vdf[at] != '"'; ++at) {
            if (vdf[at] == '\\' && at + 1 < vdf.size()) ++at;
            text += vdf[at];
        }
        if (!keyRead) {
            key = text;
            keyRead = true;
            continue;
        }
        if (SameFileName(key, "path")) libraries.push_back(text);
        keyRead = false;
    }
    return libraries;
}

std::vector<RecordedGame> RecordedGames() {
    std::vector<RecordedGame> games;
    AddValue(games, RockstarKey, "InstallFolder", Launcher::Rockstar, "the Rockstar launcher (its InstallFolder)");
    AddValue(games, SteamGameKey, "InstallFolderSteam", Launcher::SteamValue, "the game's Steam copy (its InstallFolderSteam)");
    // The executable's path, maybe in quotes, maybe followed by the icon's number.
    WidePath icon = ValueOf(UninstallKey, "DisplayIcon");
    const std::size_t comma = icon.rfind(',');
    if (comma != WidePath::npos && icon.find_first_not_of(Widen("0123456789 "), comma + 1) == WidePath::npos) {
        icon.erase(comma);
    }
    icon = Trimmed(icon);
    if (!icon.empty()) {
        Add(games, FolderOf(icon), Launcher::Uninstall, "the game's uninstall entry in Windows (its DisplayIcon)");
    }
    const WidePath steam = Trimmed(ValueOf(SteamKey, "InstallPath"));
    if (steam.empty()) return games;
    const WidePath list = InFolder(steam, Widen("steamapps\\libraryfolders.vdf"));
    std::string vdf;
    if (std::FILE* file = _wfopen(list.c_str(), Widen("rb").c_str())) {
        vdf.resize(LongestLibraryList);
        vdf.resize(std::fread(&vdf[0], 1, vdf.size(), file));
        std::fclose(file);
    }
    for (const std::string& library : SteamLibraries(vdf)) {
        for (const char* folder : SteamFolders) {
            Add(games, InFolder(Trimmed(WideFromUtf8(library)), Widen(folder)), Launcher::SteamLibrary,
                "Steam's library list, libraryfolders.vdf,");
        }
    }
    return games;
}
