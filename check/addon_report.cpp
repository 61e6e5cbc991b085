#include "addon_report.h"

#include "cache_words.h"
#include "catalogue/file_names.h"
#include "record_words.h"
#include "step_words.h"

namespace {

// On Enhanced, which edition's user folder too: the plugin looks in both.
std::string PlaceWhat(GameEdition edition, const PlaceInput& place) {
    const std::string documents = place.kind == AddonPlaceKind::ReportedDocuments
                                      ? "your Documents folder, as Windows reports it"
                                      : "the Documents folder in your user folder (%USERPROFILE%\\Documents)";
    if (edition == GameEdition::Legacy) return documents;
    return (place.userFolder == GameEdition::Enhanced ? "the Enhanced edition's folder in "
                                                      : "the Legacy edition's folder in ") + documents;
}

void Lead(const CheckInput& input, const CheckJudgement& judged, std::string& out) {
    // A line that holds a path is never broken, so what is said of the list comes before it.
    switch (judged.reads) {
        case ListRead::Plugins:
            out += "The plugin reads: " + input.list.path + "\n";
            break;
        case ListRead::NamedItself:
            out += "The plugin reads the list you named: " + input.list.path + "\n";
            break;
        case ListRead::NamedCopy:
            out += "The plugin reads a list with the same bytes as the one you named: " + input.list.path + "\n";
            break;
        case ListRead::FirstOfTwo:
            out += "The plugin reads the first of two lists, not the one at " + std::to_string(judged.otherList + 1) +
                   " below: " + input.list.path + "\n";
            break;
        case ListRead::NoneFound:
            out += "The plugin reads: no add-on list (none found where it looks)\n";
            break;
        case ListRead::NoneOpenable:
            out += "The plugin reads: no add-on list (the one where it looks cannot be opened)\n";
            break;
    }
    if (!input.list.opened && !judged.cacheKnown) {
        out += Line("Your menu: " + Number(BuiltInRowCount) + " rows or more, " + std::to_string(BuiltInRowCount) +
                    " built in and perhaps add-on peds from the cache (" +
                    (input.gameFolderSource == GameFolderSource::None ? "the check found no game folder"
                                                                      : std::string("the folder named does not hold ") + PluginFileName) +
                    ", see below)");
    } else {
        out += Line("Your menu: " + MenuRows(judged.next, "the list") + (judged.cacheKnown ? CacheClause(judged.next) : ""));
    }
    if (judged.leftOut > 0) out += "Left out: " + Count(judged.leftOut, "record", "records") + " (see below)\n";
}

// The game folder and how the check came to it. A line that holds a path is never broken.
std::string GameFolderLines(const CheckInput& input) {
    const std::string folder = "Game folder: " + input.gameFolder + "\n  (";
    switch (input.gameFolderSource) {
        case GameFolderSource::Named:
            if (!input.gameFolderHoldsPlugin) return folder + "the folder you named; it does not hold " + PluginFileName + ")\n";
            return folder + (input.pluginNamed ? "the folder of the " : "the folder you named, which holds ") +
                   PluginFileName + (input.pluginNamed ? " you named)\n" : ")\n");
        case GameFolderSource::OwnFolder:
            return folder + "the check's own folder, which holds " + PluginFileName + ")\n";
        case GameFolderSource::CurrentFolder:
            return folder + "the folder the check was started in, which holds " + PluginFileName + ")\n";
        case GameFolderSource::None:
            break;
    }
    if (input.ownFolder == input.currentFolder) {
        return std::string("Game folder: not found: this folder does not hold ") + PluginFileName + ":\n  " +
               input.ownFolder + " (the check's own folder, where it was started)\n";
    }
    return std::string("Game folder: not found: neither of these holds ") + PluginFileName + ":\n  " + input.ownFolder +
           " (the check's own folder)\n  " + input.currentFolder + " (the folder it was started in)\n";
}

// Which edition the plugin will be in, by the executables in the game folder.
std::string EditionLine(const CheckInput& input) {
    const std::string legacy = LegacyExecutable;
    const std::string enhanced = EnhancedExecutable;
    std::string why;
    if (input.gameFolderSource == GameFolderSource::None) {
        why = "the check found no game folder";
    } else if (input.legacyExecutable && input.enhancedExecutable) {
        why = "the game folder holds both " + legacy + " and " + enhanced;
    } else if (input.enhancedExecutable) {
        return "Edition: Enhanced (the game folder holds " + enhanced + ")\n";
    } else if (input.legacyExecutable) {
        return "Edition: Legacy (the game folder holds " + legacy + ")\n";
    } else {
        why = "the game folder holds neither " + legacy + " nor " + enhanced;
    }
    return "Edition: taken to be Legacy (" + why + ")\n";
}

void PlacesSection(const CheckInput& input, const CheckJudgement& judged, std::string& out) {
    const GameEdition edition = EditionOf(input.legacyExecutable, input.enhancedExecutable);
    out += std::string("\nWhere the plugin looks for its add-on list on the ") +
           (edition == GameEdition::Enhanced ? "Enhanced" : "Legacy") + " edition, in its order:\n";
    for (std::size_t i = 0; i < input.places.size(); ++i) {
        const PlaceInput& place = input.places[i];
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
        if (!place.nearMisses.empty() && !place.opened) {
            out += Wrapped("beside it: " + NearMissNames(place.nearMisses, place.moreNearMisses) + ", not called " +
                               AddonListFileName + ".",
                           "     ", "     ");
        }
    }
}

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
    if (!steps.text.empty()) out += "\nWhat to do:\n" + steps.text;

    out += "\nPellucan Orvisten add-on check (it only reads; it changes no file)\n";
    out += GameFolderLines(input);
    out += EditionLine(input);
    PlacesSection(input, judged, out);
    if (input.list.opened) ListSection(input.list, judged.next.list, judged.listUtf16, "The list the plugin reads:", out);
    if (judged.namedElsewhere) {
        ListSection(input.named, judged.named.list, judged.namedUtf16,
                    "The list you named, as the plugin would read it from there:", out);
    }
    CacheSection(input, judged, out);
    return out;
}
