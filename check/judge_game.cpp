/*
 * Reads the script hook's log and the game's install to find what keeps the menu away. It also
 * reads the Wine prefix the check ran in, to tell whether that prefix is the game's Proton prefix.
 * JudgeGame plans the next start, parses the log, then picks a single blocker from the pieces and
 * the log. JudgePrefix writes its findings straight into the CheckJudgement that JudgeCheck
 * builds.
 */
#include "judgement.h"

#include <cstdlib>

namespace {

// "1.0.678.1", as far as it goes: each number up to a dot, the rest left 0.
FileVersion ParseVersion(const std::string& text) {
    // Up to four numbers of at most five digits each. "v1" gives nothing known, since a part must
    // start with a digit, and known turns true once any part parses.
    FileVersion version;
    std::size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        std::size_t end = at;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - at < 5) ++end;
        if (end == at) return version;
        version.part[part] = static_cast<std::uint16_t>(std::strtoul(text.substr(at, end - at).c_str(), nullptr, 10));
        version.known = true;
        if (end >= text.size() || text[end] != '.') return version;
        at = end + 1;
    }
    return version;
}

bool Older(const FileVersion& a, const FileVersion& b) {
    for (int part = 0; part < 4; ++part) {
        if (a.part[part] != b.part[part]) return a.part[part] < b.part[part];
    }
    return false;
}

// Its FATAL: lines, at most this many.
constexpr std::size_t FatalLinesKept = 5;

Blocker Missing(const PieceInput& piece, Blocker missing, Blocker below) {
    if (piece.beside) return Blocker::None;
    return piece.subfolder.empty() ? missing : below;
}

// The first misplaced piece in loader, hook, plugin order wins, then a FATAL line, then an
// outdated hook; nothing blocks without a game folder.
Blocker BlockerOf(const GameInput& game, const HookLog& log) {
    if (game.folder.empty()) return Blocker::None;
    for (Blocker blocker : {Missing(game.loader, Blocker::LoaderMissing, Blocker::LoaderBelow),
                            Missing(game.hook, Blocker::HookMissing, Blocker::HookBelow),
                            Missing(game.plugin, Blocker::PluginMissing, Blocker::PluginBelow)}) {
        if (blocker != Blocker::None) return blocker;
    }
    if (!log.fatal.empty()) return Blocker::HookStopped;
    // GTA5.exe's versions are the ones the hook's first line names; Enhanced's are numbered apart.
    if (game.legacyExecutable && game.version.known && log.named && Older(log.knows, game.version)) {
        return Blocker::HookOlder;
    }
    return Blocker::None;
}

}  // namespace

// Splits on LF, dropping a trailing CR and skipping blank lines. Only the first non-blank line may
// name the build: the text between the marker and ", v", with the version parsed after it. FATAL:
// lines are kept from anywhere, up to FatalLinesKept.
HookLog ReadHookLog(const std::string& text) {
    HookLog log;
    bool first = true;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // "// GTA V SCRIPT HOOK (build Mar 16 2016, v1.0.678.1)", wherever the line puts it.
        const std::string opening = "SCRIPT HOOK (build ";
        const std::size_t named = line.find(opening);
        const std::size_t version = named == std::string::npos ? named : line.find(", v", named);
        if (first && version != std::string::npos) {
            log.build = line.substr(named + opening.size(), version - named - opening.size());
            log.knows = ParseVersion(line.substr(version + 3));
            // named follows whether the version parsed, so build can be set while named stays
            // false.
            log.named = log.knows.known;
        }
        first = false;
        if (line.find("FATAL:") != std::string::npos && log.fatal.size() < FatalLinesKept) log.fatal.push_back(line);
    }
    return log;
}

GameJudgement JudgeGame(const GameInput& game, const ListText* list) {
    GameJudgement judged;
    judged.next = PlanNextStart(game, list);
    judged.log = ReadHookLog(game.log.text);
    judged.blocker = BlockerOf(game, judged.log);
    return judged;
}

// Finds the Steam app number after the last /steamapps/compatdata/, taking at most ten digits that
// must be followed by exactly /pfx. For example, .../compatdata/12345/pfx gives 12345. Anything
// else, including a slash after pfx, gives 0.
std::uint32_t ProtonAppOf(const std::string& prefix) {
    const std::string folder = "/steamapps/compatdata/";
    const std::size_t at = prefix.rfind(folder);
    if (at == std::string::npos) return 0;
    const std::size_t digits = at + folder.size();
    std::size_t end = digits;
    while (end < prefix.size() && prefix[end] >= '0' && prefix[end] <= '9' && end - digits < 10) ++end;
    if (end == digits || prefix.compare(end, std::string::npos, "/pfx") != 0) return 0;
    return static_cast<std::uint32_t>(std::strtoul(prefix.substr(digits, end - digits).c_str(), nullptr, 10));
}

// prefixApp is set whenever Wine is present, with or without a game folder. wrongPrefix is set
// only when the game has a Proton prefix of its own and the check's app differs from the game's.
void JudgePrefix(const CheckInput& input, CheckJudgement& judged) {
    const GameInput& game = input.game;
    if (!input.wine.present) return;
    judged.prefixApp = ProtonAppOf(input.wine.prefix);
    if (game.folder.empty()) return;
    judged.gameApp = game.edition == GameEdition::Enhanced ? EnhancedApp : LegacyApp;
    // A game that Proton runs has its lists in its own prefix: unless the check ran in that one.
    if (game.protonPrefix.empty() || judged.prefixApp == judged.gameApp) return;
    judged.wrongPrefix = true;
    judged.gamePrefix = game.protonPrefix;
}
