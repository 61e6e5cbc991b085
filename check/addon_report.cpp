/*
 * Turns what was gathered and judged into the player's report, in a fixed order: the answer
 * (Lead), the steps to take, the game folder and edition, the install, where the check ran, other
 * games the launchers record, the places the plugin looks, the lists, and the cache. Each helper
 * either appends to the one string `out` or returns lines for it. AddonReport alone calls them, so
 * the order of its calls is the order of the report. The helpers choose words from the input and
 * the judgement only; none of them decides anything.
 */
#include "addon_report.h"

#include "cache_words.h"
#include "install_words.h"
#include "catalogue/file_names.h"
#include "record_words.h"
#include "step_words.h"

namespace {

// On Enhanced, which edition's user folder too: the plugin looks in both.
std::string PlaceWhat(GameEdition edition, const PlaceInput& place) {
    // ReportedDocuments is worded as Windows' own answer, and any other kind of place as the
    // Documents folder under %USERPROFILE%.
    const std::string documents = place.kind == AddonPlaceKind::ReportedDocuments
                                      ? "your Documents folder, as Windows reports it"
                                      : "the Documents folder in your user folder (%USERPROFILE%\\Documents)";
    // A Legacy place is worded by its Documents folder alone. On Enhanced, place.userFolder names
    // the edition's folder inside it: userFolder Legacy with ReportedDocuments reads "the Legacy
    // edition's folder in your Documents folder, as Windows reports it".
    if (edition == GameEdition::Legacy) return documents;
    return (place.userFolder == GameEdition::Enhanced ? "the Enhanced edition's folder in "
                                                      : "the Legacy edition's folder in ") + documents;
}

// "The plugin reads: PATH" and the like: which list, and how the check knows it.
std::string ReadsLine(const CheckInput& input, const CheckJudgement& judged, const char* reads) {
    // A line that holds a path is never broken, so what is said of the list comes before it.
    const std::string& path = input.game.list.path;
    // One wording for each way the judging settled which list is read. Each ends in its own
    // newline rather than going through Line, so the path stays whole.
    switch (judged.reads) {
        case ListRead::Plugins:
            return std::string(reads) + ": " + path + "\n";
        case ListRead::NamedItself:
            return std::string(reads) + " the list you named: " + path + "\n";
        case ListRead::NamedCopy:
            return std::string(reads) + " a list with the same bytes as the one you named: " + path + "\n";
        // judged.otherList counts from zero and is shown counting from one: otherList 1 is worded
        // "the one at 2 below".
        case ListRead::FirstOfTwo:
            return std::string(reads) + " the first of two lists, not the one at " + std::to_string(judged.otherList + 1) +
                   " below: " + path + "\n";
        case ListRead::NoneFound:
            return std::string(reads) + ": no add-on list (none found where it looks)\n";
        case ListRead::NoneOpenable:
            return std::string(reads) + ": no add-on list (the one where it looks cannot be opened)\n";
    }
    // Reached only when judged.reads holds a value none of the cases above names.
    return "";
}

// Where the check looked for the game and found none.
std::string NoGameLine(const CheckInput& input) {
    // There are three cases: a folder the player named, one folder that is both the check's own
    // and the one it was started in, or two different folders. Only the last holds no path, so
    // only it goes through Line.
    const std::string neither = std::string(" neither ") + LegacyExecutable + " nor " + EnhancedExecutable;
    if (input.folderNamed) return "No game there: the folder you named holds" + neither + "\n";
    // When the check was started in its own folder, it looked in one folder only, so that folder
    // is named once.
    if (input.ownFolder == input.currentFolder) return "No game here: the check's folder holds" + neither + "\n";
    return Line(std::string("No game here: neither the check's folder nor the one it was started in holds ") +
                LegacyExecutable + " or " + EnhancedExecutable);
}

// The answer comes first: whether a game was found, whether the check ran in another prefix, then
// the menu in one of four ways, and last how many records were left out.
void Lead(const CheckInput& input, const CheckJudgement& judged, std::string& out) {
    const GameInput& game = input.game;
    if (input.noGameThere) {
        out += NoGameLine(input);
        // An empty folder here means the launchers' records gave no game either.
        if (game.folder.empty()) {
            out += "No game found where the launchers record it either (see below)\n";
        } else {
            out += "The game is in: " + game.folder + "\n";
        }
    }
    if (judged.wrongPrefix) {
        out += Line("Another prefix: the check ran outside the " +
                    std::string(game.edition == GameEdition::Enhanced ? "Enhanced" : "Legacy") +
                    " game's Proton prefix, where the plugin reads its list (see below)");
    }
    // The menu is worded once and serves every branch below but the two-edition one. The cache
    // clause is added only when the judging knows what the cache holds.
    const std::string menu = MenuRows(judged.next, "the list") + (judged.cacheKnown ? CacheClause(judged.next) : "");
    // A blocker comes before anything else, and the menu is then given as it would be once the
    // blocker is fixed.
    if (judged.blocker != Blocker::None) {
        out += Line("There is no menu: " + BlockerText(game, GameJudgement{judged.next, judged.blocker, judged.log}));
        out += Line("Your menu, if you fix that: " + menu);
        out += ReadsLine(input, judged, "The plugin would read");
    } else if (game.legacyExecutable && game.enhancedExecutable) {
        out += ReadsLine(input, judged, "Started as GTA5.exe, the plugin reads");
        out += Line("Your menu then: " + menu);
        const ListText& enhanced = game.enhancedList;
        // An Enhanced list that is not open is always worded as none found. The unopenable case
        // that ReadsLine tells apart is not told apart here.
        out += std::string("Started as ") + EnhancedExecutable + ", it reads: " +
               (enhanced.opened ? enhanced.path : std::string("no add-on list (none found where it looks)")) + "\n";
        out += Line("Your menu then: " + MenuRows(judged.enhanced, "that list"));
    } else if (judged.wrongPrefix) {
        out += ReadsLine(input, judged, "In this prefix, the plugin would read");
        out += Line("Your menu, were this its prefix: " + menu);
    } else {
        out += ReadsLine(input, judged, "The plugin reads");
        // With neither an open list nor a known cache, only a lower bound can be given: the
        // built-in rows, and perhaps add-on peds the check could not see.
        if (!game.list.opened && !judged.cacheKnown) {
            out += Line("Your menu: " + Number(BuiltInRowCount) + " rows or more, " + std::to_string(BuiltInRowCount) +
                        " built in and perhaps add-on peds from the cache (the check found no game folder, see below)");
        } else {
            // listChanged words the menu as the one of the next start rather than the present one.
            out += Line(std::string(judged.listChanged ? "Your menu at the next start: " : "Your menu: ") + menu);
        }
    }
    if (judged.leftOut > 0) out += "Left out: " + Count(judged.leftOut, "record", "records") + " (see below)\n";
}

// The game folder and how the check came to it. A line that holds a path is never broken.
std::string GameFolderLines(const CheckInput& input) {
    // The result is "Game folder: PATH" followed by an indented line in brackets saying how the
    // check came to that folder. game.above adds "the folder above" in front of the source.
    const GameInput& game = input.game;
    const std::string holds = std::string(", which holds ") + ExecutableOf(game.edition);
    const std::string folder = "Game folder: " + game.folder + "\n  (";
    const char* above = game.above ? "the folder above " : "";
    switch (game.source) {
        case GameFolderSource::Named:
            // When the player named the plugin file itself, the folder is that file's folder, or
            // the one above it.
            if (game.pluginNamed) return folder + above + "the folder of the " + PluginFileName + " you named" + holds + ")\n";
            return folder + (game.above ? "the folder above the one you named" : "the folder you named") + holds + ")\n";
        case GameFolderSource::OwnFolder:
            return folder + above + "the check's own folder" + holds + ")\n";
        case GameFolderSource::CurrentFolder:
            return folder + above + "the folder the check was started in" + holds + ")\n";
        // A folder taken from a launcher's record is never worded as "above".
        case GameFolderSource::Launcher:
            return folder + "where " + game.recordedBy + " records it" + holds + ")\n";
        // No source falls through to the not-found wording below, which lists each folder looked
        // in on its own indented line.
        case GameFolderSource::None:
            break;
    }
    const std::string neither = std::string(" neither ") + LegacyExecutable + " nor " + EnhancedExecutable + ":\n  ";
    if (input.folderNamed) return "Game folder: not found: the folder you named holds" + neither + input.namedFolder + "\n";
    if (input.ownFolder == input.currentFolder) {
        return "Game folder: not found: this folder holds" + neither + input.ownFolder +
               " (the check's own folder, where it was started)\n";
    }
    return "Game folder: not found: these hold" + neither + input.ownFolder + " (the check's own folder)\n  " +
           input.currentFolder + " (the folder it was started in)\n";
}

// Which edition the plugin will be in, by the executables in the game folder.
std::string EditionLine(const GameInput& game) {
    // With no game folder, the places further down are Legacy's, and the line says so.
    if (game.folder.empty()) return "Edition: not known, as no game folder is: the places below are Legacy's\n";
    if (game.legacyExecutable && game.enhancedExecutable) {
        return std::string("Edition: as you start it (the game folder holds both ") + LegacyExecutable + " and " +
               EnhancedExecutable + "): below, Legacy's\n";
    }
    if (game.enhancedExecutable) return std::string("Edition: Enhanced (the game folder holds ") + EnhancedExecutable + ")\n";
    return std::string("Edition: Legacy (the game folder holds ") + LegacyExecutable + ")\n";
}

// Every game the launchers record, when there is more than the one this report is about.
void FoundSection(const CheckInput& input, const CheckJudgement& judged, std::string& out) {
    // A single found game is the one the whole report is about, so it gets no section of its own.
    // judged.found is read by the same index as input.found.
    if (input.found.size() < 2) return;
    out += "\nGames the launchers record:\n";
    for (std::size_t i = 0; i < input.found.size(); ++i) {
        const GameInput& game = input.found[i];
        const GameJudgement& next = judged.found[i];
        const std::string number = std::to_string(i + 1) + ". ";
        out += "  " + number + game.folder + "\n";
        const std::string indent(2 + number.size(), ' ');
        out += Wrapped(std::string(game.edition == GameEdition::Enhanced ? "Enhanced" : "Legacy") + ", where " +
                           game.recordedBy + " records it",
                       indent, indent);
        // Each found game gets either the text of its blocker, or the list its plugin reads and
        // its menu, with no cache clause.
        out += next.blocker != Blocker::None
                   ? Wrapped("there is no menu: " + BlockerText(game, next), indent, indent)
                   : indent + "the plugin there reads: " +
                         (game.list.opened ? game.list.path : std::string("no add-on list")) + "\n" +
                         Wrapped("its menu: " + MenuRows(next.next, "the list"), indent, indent);
    }
}

// Places are numbered in the order the plugin tries them. A place with no path gets its reason and
// a continue, which skips both the path line and the near misses.
void PlacesSection(const CheckInput& input, const CheckJudgement& judged, std::string& out) {
    const GameEdition edition = input.game.edition;
    out += std::string("\nWhere the plugin looks for its add-on list on the ") +
           (edition == GameEdition::Enhanced ? "Enhanced" : "Legacy") + " edition, in its order:\n";
    for (std::size_t i = 0; i < input.game.places.size(); ++i) {
        const PlaceInput& place = input.game.places[i];
        const std::string number = std::to_string(i + 1) + ". ";
        out += Wrapped(PlaceWhat(edition, place), "  " + number, std::string(2 + number.size(), ' '));
        switch (place.noPath) {
            case AddonNoPath::LookupFailed:
                out += "     no place to look: Windows did not report a Documents folder.\n";
                continue;
            case AddonNoPath::ProfileUnusable:
                out += "     no place to look: USERPROFILE is not set, is empty, or is longer than 259 characters.\n";
                continue;
            case AddonNoPath::SameAsEarlier:
                out += "     the same folder as above: not looked at twice.\n";
                continue;
            case AddonNoPath::None:
                break;
        }
        out += "     " + place.path + "\n";
        // The tests run in this order: a list at a place after the one read, a place never
        // reached, the place whose list is read, and a failure. judged.unreadRecords is read by
        // place index.
        if (place.unread.opened) {
            out += Wrapped("there is a list here too, with " + Count(judged.unreadRecords[i], "record", "records") +
                               ", but the plugin never looks at it: it reads the list found above.",
                           "     ", "     ");
        } else if (!place.lookedAt) {
            out += "     not looked at: the plugin reads the list found above.\n";
        } else if (place.opened) {
            out += "     found: this is the list the plugin reads.\n";
        } else {
            out += Wrapped(FailureText(place.failure, place.error) + ".", "     ", "     ");
        }
        // Near misses are shown only where no list was opened, since a list found there makes them
        // beside the point.
        if (!place.nearMisses.empty() && !place.opened) {
            out += Wrapped("beside it: " + NearMissNames(place.nearMisses, place.moreNearMisses) + ", not called " +
                               AddonListFileName + ".",
                           "     ", "     ");
        }
    }
}

// The size line comes out as bytes and records, then, when a 0x1A byte was met, how many bytes the
// plugin stops at, then the UTF-16 note. It ends in a colon when records follow it and a period
// when there are none.
void ListSection(const ListText& list, const Judgement& judgement, bool utf16, const std::string& title, std::string& out) {
    std::string sizes = Count(list.fileBytes, "byte", "bytes") + ", " + Count(judgement.records.size(), "record", "records");
    if (list.stoppedAtCtrlZ) {
        sizes += "; the plugin reads only its first " + Number(list.ctrlZOffset) + " bytes, up to a 0x1A byte";
    }
    if (utf16) sizes += "; saved as UTF-16";
    out += "\n" + title + "\n  " + list.path + "\n" + Wrapped(sizes + (judgement.records.empty() ? "." : ":"), "  ", "  ");
    RecordsSection(judgement, out);
}

}  // namespace

std::string AddonReport(const CheckInput& input, const CheckJudgement& judged) {
    std::string out;
    Lead(input, judged, out);
    Steps steps;
    for (const Finding& finding : judged.steps) WordStep(finding, input, judged, steps);
    // The "What to do" heading appears only when at least one finding produced words.
    if (!steps.text.empty()) out += "\nWhat to do:\n" + steps.text;

    out += "\nPellucan Orvisten add-on check (it only reads; it changes no file)\n";
    out += GameFolderLines(input);
    out += EditionLine(input.game);
    InstallLines(input.game, judged.log, out);
    out += WhereItRan(input, judged);
    FoundSection(input, judged, out);
    PlacesSection(input, judged, out);
    // A second list section is added only when the named list lies somewhere other than the list
    // the plugin reads.
    if (input.game.list.opened) ListSection(input.game.list, judged.next.list, judged.listUtf16, "The list the plugin reads:", out);
    if (judged.namedElsewhere) {
        ListSection(input.named, judged.named.list, judged.namedUtf16,
                    "The list you named, as the plugin would read it from there:", out);
    }
    CacheSection(input, judged, out);
    return out;
}
