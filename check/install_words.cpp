/*
 * Turns the judged state of a game install into the report's English: one-line blocker phrases,
 * whole step paragraphs added to a Steps list, the header's lines on the install, and the line on
 * where the check ran under Wine. The anonymous helpers build sentence parts that recur across
 * steps and header, such as a piece's quoted subfolder, a "move it up" instruction, a write time
 * and a Proton prefix's description. Each public function reads only the CheckInput, GameInput and
 * judgements it is handed. It then either returns text or appends to the output it is given.
 */
#include "install_words.h"

#include <cstdio>

#include "catalogue/file_names.h"

namespace {

// The script hook's download page, named in the install-loader, install-hook and newer-hook steps.
const char HookPage[] = "http://www.dev-c.com/gtav/scripthookv/";

// Executable and Loader pick by the game's edition, so every step and line here names the files of
// that game's edition.
std::string Executable(const GameInput& game) { return ExecutableOf(game.edition); }

const char* Loader(const GameInput& game) { return LoaderOf(game.edition); }

// Anything that is not Enhanced reads as Legacy.
const char* EditionName(GameEdition edition) { return edition == GameEdition::Enhanced ? "Enhanced" : "Legacy"; }

// Gives a phrase that follows "written": "on " plus a zero-padded year-month-day hour:minute, or a
// fallback wording when the time is unknown. Either way, callers can write "written " +
// Written(...) without a check of their own.
std::string Written(const WriteTime& time) {
    if (!time.known) return "at a time Windows does not tell";
    // Forty bytes hold the sixteen characters of the formatted time with room to spare; snprintf
    // truncates rather than overruns if a field is unexpectedly wide.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.year, time.month, time.day, time.hour, time.minute);
    return std::string("on ") + text;
}

// A piece's name and what it is, as the install's lines and steps call it.
std::string PieceName(const char* file, const char* what) { return std::string(file) + (what[0] != '\0' ? ", " : "") + what; }

// The subfolder name, passed through QuotedName and Unbroken, as every "in the folder ..." phrase
// in this file uses it.
std::string Below(const PieceInput& piece) { return Unbroken(QuotedName(piece.subfolder)); }

// "Move dinput8.dll up, out of the folder "scripts", into the game folder itself, beside GTA5.exe"
std::string MoveUp(const GameInput& game, const char* file, const PieceInput& piece, const char* why) {
    // The reason follows a colon and the game folder goes on a line of its own, so the three
    // Move...Up steps differ only in file, piece and reason.
    return std::string("Move ") + file + " up, out of the folder " + Below(piece) +
           ", into the game folder itself, beside " + Executable(game) + ": " + why + OnItsOwnLine(game.folder);
}

// Describes a prefix from the Steam app number ProtonAppOf found. The two game apps are named by
// edition and any other nonzero app by its number. A 0, which ProtonAppOf gives for a path that is
// not a Steam compatdata prefix, reads as a plain Wine prefix.
std::string ProtonPrefixName(std::uint32_t app) {
    if (app == LegacyApp) return "the Proton prefix of the Legacy game (" + std::to_string(app) + ")";
    if (app == EnhancedApp) return "the Proton prefix of the Enhanced game (" + std::to_string(app) + ")";
    if (app != 0) return "the Proton prefix of Steam's app " + std::to_string(app);
    return "a Wine prefix that is not the game's";
}

}  // namespace

std::string VersionText(const FileVersion& version) {
    return std::to_string(version.part[0]) + "." + std::to_string(version.part[1]) + "." +
           std::to_string(version.part[2]) + "." + std::to_string(version.part[3]);
}

// Phrases the one blocker JudgeGame chose. The shared pieces are built up front even for cases
// that do not use them, and Blocker::None falls through to an empty string.
std::string BlockerText(const GameInput& game, const GameJudgement& judged) {
    const std::string beside = ", not beside " + Executable(game);
    const std::string loader = std::string("the ASI loader, ") + Loader(game) + ",";
    switch (judged.blocker) {
        case Blocker::LoaderMissing:
            return loader + " is not in the game folder";
        case Blocker::LoaderBelow:
            return loader + " is in the folder " + Below(game.loader) + beside;
        case Blocker::HookMissing:
            return std::string("the script hook, ") + HookFileName + ", is not in the game folder";
        case Blocker::HookBelow:
            return std::string("the script hook, ") + HookFileName + ", is in the folder " + Below(game.hook) + beside;
        case Blocker::PluginMissing:
            return std::string(PluginFileName) + " is not in the game folder";
        case Blocker::PluginBelow:
            return std::string(PluginFileName) + " is in the folder " + Below(game.plugin) + beside;
        case Blocker::HookStopped:
            // BlockerOf chooses HookStopped only when the log kept at least one FATAL line, so
            // front() has an element; the first kept line is the one quoted.
            return "the script hook stopped at the game's last start: its log says " + Unbroken(QuotedName(judged.log.fatal.front()));
        case Blocker::HookOlder:
            return "the script hook knows game versions up to " + VersionText(judged.log.knows) + ", and the game is " +
                   VersionText(game.version);
        case Blocker::None:
            break;
    }
    return "";
}

// Turns one Finding into a paragraph, for the steps about where the check runs, the install, the
// hook and a changed list. Any other Step reaches default and adds nothing.
void InstallStep(const Finding& finding, const CheckInput& input, const CheckJudgement& judged, Steps& steps) {
    const GameInput& game = input.game;
    const std::string exe = Executable(game);
    switch (finding.step) {
        case Step::NoGameHere:
            // Added only when the check was told there was no game and found no game folder, so
            // the step names both editions' executables.
            steps.Add(std::string("Put PellucanOrvisten-check.exe in the game folder, the one that holds ") +
                      LegacyExecutable + " or " + EnhancedExecutable + " (the plugin goes there too), and start it " +
                      "there, or drop that folder onto the check. The check found no game where the launchers record "
                      "it either: find that folder in your launcher (Steam: the game's Properties, Installed Files, "
                      "Browse).");
            return;
        case Step::CopyCheckThere: {
            // finding.at indexes input.found, as JudgeCheck numbered the steps. Index 0 gets its
            // own wording because the text treats that first found game as the one this report
            // describes.
            const GameInput& found = input.found[finding.at];
            steps.Add(std::string("Copy PellucanOrvisten-check.exe into the folder of the ") + EditionName(found.edition) +
                      " game, where " + found.recordedBy + " records it," + OnItsOwnLine(found.folder) +
                      (finding.at == 0 ? "and start it there: this report is on that game, as the check finds it from here."
                                       : "and start it there for a whole report on that one (below, in short)."));
            return;
        }
        case Step::InstallLoader:
            // Under Wine or Proton the loader also needs a native-then-builtin DLL override. Here
            // its name is chosen by edition, while WhereItRan derives it from the loader's file
            // name.
            steps.Add(std::string("Put ") + Loader(game) + ", " +
                      (game.edition == GameEdition::Enhanced ? "the script hook's own ASI loader for Enhanced"
                                                             : "the ASI loader") +
                      " that comes with Script Hook V (" + HookPage + "), directly in the game folder, beside " + exe +
                      ":" + OnItsOwnLine(game.folder) +
                      (input.wine.present ? "Under Wine or Proton, start the game with the DLL override " +
                                                std::string(game.edition == GameEdition::Enhanced ? "xinput1_4" : "dinput8") +
                                                "=n,b too (see the README)."
                                          : ""));
            return;
        case Step::MoveLoaderUp:
            // InstallSteps gives a Move...Up step only for a piece found in a subfolder, so
            // piece.subfolder is non-empty here.
            steps.Add(MoveUp(game, Loader(game), game.loader, "the game loads it only from there."));
            return;
        case Step::InstallHook:
            steps.Add(std::string("Get Script Hook V from its own page, ") + HookPage + ", and put its " + HookFileName +
                      " directly in the game folder, beside " + exe + ":" + OnItsOwnLine(game.folder));
            return;
        case Step::MoveHookUp:
            steps.Add(MoveUp(game, HookFileName, game.hook, "it runs only from there."));
            return;
        case Step::InstallPlugin:
            // The quarantine hint is appended in every case of this step.
            steps.Add(std::string("Put ") + PluginFileName + ", from the release zip, directly in the game folder, beside " +
                      exe + ":" + OnItsOwnLine(game.folder) +
                      "If you had put it there, an antivirus may have taken it: look in its quarantine.");
            return;
        case Step::MovePluginUp:
            steps.Add(MoveUp(game, PluginFileName, game.plugin, "the ASI loader loads plugins only from there."));
            return;
        case Step::NewerHook: {
            // The two openings differ by blocker: HookStopped quotes the first FATAL line, and
            // otherwise the versions are compared. Both stop mid-sentence on the same words, and
            // Then adds the shared advice to replace both the hook and the loader.
            std::string paragraph =
                judged.blocker == Blocker::HookStopped
                    ? "The script hook stopped at the game's last start; its log, " + std::string(HookLogFileName) +
                          ", written " + Written(game.log.written) + ", says" + OnItsOwnLine(QuotedName(judged.log.fatal.front())) +
                          "That is a script hook older than the game,"
                    : "The script hook's log, " + std::string(HookLogFileName) + ", written " + Written(game.log.written) +
                          ", names game versions up to " + VersionText(judged.log.knows) + ", and " + exe + " is " +
                          VersionText(game.version) + ": at the next start the hook stops, and every script mod with it. "
                          "That is a script hook older than the game,";
            Then(paragraph, std::string("as every one is after a game update until its author brings out a new one: get "
                                        "the newest Script Hook V from ") + HookPage + " and put its " + HookFileName +
                                " and " + Loader(game) + " directly in the game folder, over the old ones.");
            steps.Add(paragraph);
            return;
        }
        case Step::WrongPrefix: {
            // Reached when JudgePrefix found that the game runs in a Proton prefix of its own and
            // the check ran elsewhere. The protontricks command carries the game's app number so
            // the check can be rerun inside that prefix.
            std::string paragraph = std::string("The game is Steam's ") + EditionName(game.edition) +
                                    " edition, run by Proton in a prefix of its own, whose Documents folder holds the "
                                    "add-on list the plugin reads";
            // An empty game prefix ends the sentence with a full stop; otherwise the path follows
            // a colon on a line of its own.
            paragraph += judged.gamePrefix.empty() ? std::string(".") : ":" + OnItsOwnLine(judged.gamePrefix);
            Then(paragraph, "The check ran in another, " + ProtonPrefixName(judged.prefixApp) +
                                " (see below). Run it in the game's prefix, from the game folder:" +
                                OnItsOwnLine("protontricks-launch --appid " + std::to_string(judged.gameApp) +
                                             " PellucanOrvisten-check.exe") +
                                "(the README says more).");
            steps.Add(paragraph);
            return;
        }
        case Step::ListChanged:
            // Both times are shown to the minute, the same precision JudgeCheck compared them at
            // to set listChanged.
            steps.Add("The list was written " + Written(game.list.written) + ", after the game's last start (the "
                      "script hook's log was written " + Written(game.log.written) + "): the plugin builds its menu as "
                      "the game starts, so a game still running shows the menu of before. Quit the game and start it "
                      "again (or let the script hook reload its scripts) to see what the list gives.");
            return;
        default:
            return;
    }
}

// Writes nothing without a game folder. Otherwise it lists the loader, hook and plugin in that
// order, then the executable's version when known. When the log exists, its build summary follows,
// then every FATAL line ReadHookLog kept.
void InstallLines(const GameInput& game, const HookLog& log, std::string& out) {
    if (game.folder.empty()) return;
    const std::string exe = Executable(game);
    out += "In the game folder, beside " + exe + ":\n";
    const struct {
        const PieceInput& piece;
        std::string name;
    } pieces[] = {{game.loader, PieceName(Loader(game), "the ASI loader")},
                  {game.hook, PieceName(HookFileName, "the script hook")},
                  {game.plugin, PieceName(PluginFileName, "")}};
    for (const auto& each : pieces) {
        // beside is tested first, so a piece found beside the executable reads "there" whatever
        // subfolder holds.
        const std::string state = each.piece.beside             ? "there"
                                  : each.piece.subfolder.empty() ? "not there, nor in a folder just below it"
                                                                 : "not there, but in the folder " + Below(each.piece);
        out += Wrapped(each.name + ": " + state, "  ", "    ");
    }
    // The version line is skipped when the version is unknown, and without a log the output ends
    // here.
    if (game.version.known) out += "  " + exe + ": version " + VersionText(game.version) + "\n";
    if (!game.log.present) return;
    std::string says = std::string(HookLogFileName) + ", written " + Written(game.log.written) + ": ";
    // log.named is false when the first non-blank line lacks the build marker or its version did
    // not parse. In that case neither build nor knows is printed.
    says += log.named ? "build " + QuotedName(log.build) + ", for game versions up to " + VersionText(log.knows)
                      : std::string("its first line names no build of the script hook");
    out += Wrapped(says, "  ", "    ");
    // At most FatalLinesKept lines, each quoted and indented deeper than the summary above it.
    for (const std::string& line : log.fatal) out += "    " + QuotedName(line) + "\n";
}

// Empty when not under Wine. Otherwise it gives the Wine version and prefix, and adds the prefix's
// description when ProtonAppOf recognised a Steam app. Only when a game folder was found does it
// add the reminder about the loader's override.
std::string WhereItRan(const CheckInput& input, const CheckJudgement& judged) {
    if (!input.wine.present) return "";
    std::string line = "Ran under Wine " + input.wine.version + ", in the prefix " + input.wine.prefix;
    if (judged.prefixApp != 0) line += "\n  (" + ProtonPrefixName(judged.prefixApp) + ")";
    line += "\n";
    if (input.game.folder.empty()) return line;
    // Which Wine cannot tell a program: the override is the game's, set where it is started.
    const std::string loader = Loader(input.game);
    return line + Wrapped("The game loads its ASI loader, " + loader + ", only with Wine's DLL override " +
                              loader.substr(0, loader.find('.')) + "=n,b, which the check cannot see (see the README).",
                          "  ", "  ");
}
