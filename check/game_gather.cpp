#include "addon_gather.h"

#include <cstdio>

#include "catalogue/file_names.h"
#include "launchers.h"
#include "paths.h"
#include "runtime/wide_text.h"
#include "wine.h"

namespace {

// The game folder is the one with the game's executable in it: the folder given, or the one above
// it, where the check lies in a subfolder of the game (scripts\, say).
bool GameIn(const WidePath& folder, GameFolderSource source, GameInput& game) {
    if (folder.empty()) return false;
    const WidePath above = FolderOf(folder);
    const bool here = HoldsGame(folder);
    if (!here && !HoldsGame(above)) return false;
    game.source = source;
    game.folder = Utf8FromWide(here ? folder : above);
    game.above = !here;
    return true;
}

// The file directly in the folder, or else the first folder just below it that holds it.
PieceInput FindPiece(const WidePath& folder, const char* name) {
    PieceInput piece;
    piece.beside = IsFile(InFolder(folder, Widen(name)));
    if (piece.beside) return piece;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(InFolder(folder, Widen("*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return piece;
    do {
        const WidePath below(found.cFileName);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || below == Widen(".") || below == Widen("..")) continue;
        if (IsFile(InFolder(InFolder(folder, below), Widen(name)))) {
            piece.subfolder = Utf8FromWide(below);
            break;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return piece;
}

FileVersion VersionOf(const WidePath& path) {
    FileVersion version;
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0) return version;
    std::vector<unsigned char> data(size);
    void* fixed = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data()) ||
        !VerQueryValueW(data.data(), Widen("\\").c_str(), &fixed, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
        return version;
    }
    const VS_FIXEDFILEINFO& info = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
    version.known = true;
    version.part[0] = static_cast<std::uint16_t>(info.dwFileVersionMS >> 16);
    version.part[1] = static_cast<std::uint16_t>(info.dwFileVersionMS & 0xFFFF);
    version.part[2] = static_cast<std::uint16_t>(info.dwFileVersionLS >> 16);
    version.part[3] = static_cast<std::uint16_t>(info.dwFileVersionLS & 0xFFFF);
    return version;
}

HookLogInput ReadHookLog(const WidePath& folder) {
    HookLogInput log;
    const WidePath path = InFolder(folder, Widen(HookLogFileName));
    std::FILE* file = _wfopen(path.c_str(), Widen("rb").c_str());
    if (file == nullptr) return log;
    log.present = true;
    log.text.resize(LogBytesRead);
    log.text.resize(std::fread(&log.text[0], 1, log.text.size(), file));
    std::fclose(file);
    log.written = WrittenAt(path);
    return log;
}

// A game of a Steam library runs under Proton when its edition's prefix is there, below the
// library: that prefix's Linux path, or empty.
std::string ProtonPrefixOf(const WidePath& folder, GameEdition edition) {
    const std::string path = Utf8FromWide(folder);
    std::string lower = path;
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c == '/' ? '\\' : c;
    const std::size_t common = lower.rfind("\\steamapps\\common\\");
    if (common == std::string::npos) return std::string();
    const WidePath prefix = WideFromUtf8(path.substr(0, common) + "\\steamapps\\compatdata\\" +
                                         std::to_string(edition == GameEdition::Enhanced ? EnhancedApp : LegacyApp) + "\\pfx");
    return IsFolder(prefix) ? UnixNameOf(prefix) : std::string();
}

// What the plugin in this folder would find, but for the lists, which depend on who asks.
void GatherGame(GameInput& game, const WineInput& wine) {
    const WidePath folder = WideFromUtf8(game.folder);
    game.legacyExecutable = IsFile(InFolder(folder, Widen(LegacyExecutable)));
    game.enhancedExecutable = IsFile(InFolder(folder, Widen(EnhancedExecutable)));
    game.edition = EditionOf(game.legacyExecutable, game.enhancedExecutable);
    game.plugin = FindPiece(folder, PluginFileName);
    game.hook = FindPiece(folder, HookFileName);
    game.loader = FindPiece(folder, LoaderOf(game.edition));
    if (game.legacyExecutable) game.version = VersionOf(InFolder(folder, Widen(LegacyExecutable)));
    game.log = ReadHookLog(folder);
    if (wine.present) {
        game.unixFolder = UnixNameOf(folder);
        game.protonPrefix = ProtonPrefixOf(folder, game.edition);
    }
    GatherCache(folder, wine.present, game.cache);
}

}  // namespace

bool HoldsGame(const WidePath& folder) {
    return !folder.empty() && (IsFile(InFolder(folder, Widen(LegacyExecutable))) ||
                               IsFile(InFolder(folder, Widen(EnhancedExecutable))));
}

CheckInput GatherCheckInput(const CheckRequest& request) {
    CheckInput input;
    for (const WidePath& argument : request.missing) input.missing.push_back(Utf8FromWide(argument));
    input.ownFolder = Utf8FromWide(request.ownFolder);
    input.currentFolder = Utf8FromWide(request.currentFolder);
    input.folderNamed = request.folderNamed;
    input.namedFolder = Utf8FromWide(request.folder);
    input.wine = AskWine();

    GameInput& game = input.game;
    game.pluginNamed = request.pluginNamed;
    // A folder named that holds no game is said to hold none: the game is then the check's own, as
    // if none were named, and the edition is never a folder's that holds no game.
    input.noGameThere = request.folderNamed && !GameIn(request.folder, GameFolderSource::Named, game);
    const bool found = (request.folderNamed && !input.noGameThere) ||
                       GameIn(request.ownFolder, GameFolderSource::OwnFolder, game) ||
                       GameIn(request.currentFolder, GameFolderSource::CurrentFolder, game);
    if (found) {
        GatherGame(game, input.wine);
    } else {
        // Not here: wherever the launchers say. The first of them is the one the report is about.
        input.noGameThere = true;
        for (const RecordedGame& recorded : RecordedGames()) {
            GameInput other;
            other.source = GameFolderSource::Launcher;
            other.folder = Utf8FromWide(recorded.folder);
            other.launcher = recorded.launcher;
            other.recordedBy = recorded.recordedBy;
            GatherGame(other, input.wine);
            input.found.push_back(other);
        }
        if (!input.found.empty()) game = input.found.front();
        game.pluginNamed = false;
        for (std::size_t i = 1; i < input.found.size(); ++i) GatherFoundLists(input.found[i]);
    }
    GatherLists(request, input);
    if (!input.found.empty()) {
        input.found.front().places = game.places;
        input.found.front().list = game.list;
    }
    return input;
}
