#include "addon_report.h"

#include "catalogue/builtin_rows.h"
#include "catalogue/file_names.h"
#include "report_text.h"

namespace {

constexpr std::size_t BuiltInCount = sizeof BuiltInRows / sizeof BuiltInRows[0];
// Every record left out is listed up to this many; then a count.
constexpr std::size_t LeftOutShown = 200;
// Records that will be listed are shown whole up to AllListedShown, else the first FirstListedShown.
constexpr std::size_t AllListedShown = 50;
constexpr std::size_t FirstListedShown = 20;

OpenFailure FailureWhenLookedAt(const PlaceInput& place) { return place.opened ? OpenFailure::None : place.failure; }

bool MissingOnly(OpenFailure failure) {
    return failure == OpenFailure::NotFound || failure == OpenFailure::FolderMissing;
}

std::string FailureText(OpenFailure failure, std::uint32_t error) {
    switch (failure) {
        case OpenFailure::None:
            return "opened";
        case OpenFailure::NotFound:
            return "not there";
        case OpenFailure::FolderMissing:
            return "not there, nor is the folder it would be in";
        case OpenFailure::IsAFolder:
            return "a folder of that name, not a file";
        case OpenFailure::AccessDenied:
            return "there, but it cannot be opened: Windows denies access to it";
        case OpenFailure::InUse:
            return "there, but it cannot be opened: another program has it open and does not share it";
        case OpenFailure::Other:
            break;
    }
    return "there, but it cannot be opened (Windows error " + std::to_string(error) + ")";
}

// What a player can do about a file that cannot be opened.
std::string FailureStep(OpenFailure failure) {
    switch (failure) {
        case OpenFailure::InUse:
            return "Close that program (an editor, perhaps) before you start the game: the plugin cannot read "
                   "the file while another program holds it.";
        case OpenFailure::AccessDenied:
            return "In the file's Properties, under Security, give your Windows user the right to read it, or "
                   "let the add-on peds mod write it again.";
        case OpenFailure::IsAFolder:
            return "Rename or remove that folder, and let the add-on peds mod write its list again.";
        default:
            return "Try again; if it stays so, let the add-on peds mod write the list again.";
    }
}

std::string PlaceWhat(AddonPlaceKind kind) {
    return kind == AddonPlaceKind::ReportedDocuments ? "your Documents folder, as Windows reports it"
                                                     : "the Documents folder in your user folder (%USERPROFILE%\\Documents)";
}

// The first place the plugin looks at: where a list has to be for the plugin to read it.
const PlaceInput* FirstPlace(const CheckInput& input) {
    for (const PlaceInput& place : input.places) {
        if (!place.path.empty()) return &place;
    }
    return nullptr;
}

std::size_t PlaceNumber(const CheckInput& input, const PlaceInput& place) {
    return static_cast<std::size_t>(&place - input.places.data()) + 1;
}

// A path's folder, as the report holds paths (UTF-8, Windows' separators).
std::string FolderPart(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

bool IsUtf16(const std::string& text) {
    if (text.size() >= 2) {
        const unsigned char a = static_cast<unsigned char>(text[0]);
        const unsigned char b = static_cast<unsigned char>(text[1]);
        if ((a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF)) return true;
    }
    // Without a byte-order mark: a zero byte in every other place, as text of Latin letters has.
    const std::size_t checked = std::min<std::size_t>(text.size(), 512) & ~std::size_t(1);
    if (checked < 4) return false;
    bool evenZero = true;
    bool oddZero = true;
    for (std::size_t i = 0; i < checked; ++i) {
        if (text[i] != '\0') (i % 2 == 0 ? evenZero : oddZero) = false;
    }
    return evenZero != oddZero;
}

std::size_t CountOf(const Judgement& judgement, Verdict verdict) {
    std::size_t n = 0;
    for (const JudgedRecord& record : judgement.records) n += record.verdict == verdict;
    return n;
}

// "3 add-on peds from the list (if the game has those models installed)"
std::string AddonPeds(std::size_t n, const char* from) {
    return Count(n, "add-on ped", "add-on peds") + " from " + from + " (if the game has " +
           Agree(n, "that model", "those models") + " installed)";
}

std::string MenuRows(std::size_t addons, const char* from) {
    if (addons == 0) return Count(BuiltInCount, "row", "rows") + ", " + std::to_string(BuiltInCount) + " built in and no add-on peds";
    return Count(BuiltInCount + addons, "row", "rows") + ", " + std::to_string(BuiltInCount) + " built in and " +
           AddonPeds(addons, from);
}

struct Judged {
    Judgement list;    // the plugin's list, when it opens one
    Judgement named;   // the list the player named, when it is another
    Judgement cache;   // when the plugin reads it
    bool cacheKnown;   // the game folder, and so the cache, is known
    bool cacheRead;    // the plugin reads the cache at the next start
};

void VerdictLines(const CheckInput& input, const Judged& judged, std::string& out) {
    if (input.list.opened) {
        out += "The plugin reads: " + input.list.path + "\n";
    } else {
        bool unopenable = false;
        for (const PlaceInput& place : input.places) {
            unopenable = unopenable || (place.lookedAt && !MissingOnly(FailureWhenLookedAt(place)));
        }
        out += unopenable ? "The plugin reads: no add-on list (the one where it looks cannot be opened)\n"
                          : "The plugin reads: no add-on list (none found where it looks)\n";
    }
    std::size_t leftOut = 0;
    if (input.list.opened) {
        out += "Your menu: " + MenuRows(judged.list.listed, "the list") + "\n";
        leftOut = judged.list.leftOut;
    } else if (!judged.cacheKnown) {
        out += "Your menu: " + Number(BuiltInCount) + " rows or more, " + std::to_string(BuiltInCount) +
               " built in and perhaps add-on peds from the cache (" +
               (input.gameFolderSource == GameFolderSource::None ? "the check found no game folder"
                                                                 : std::string("the folder named does not hold ") + PluginFileName) +
               ", see below)\n";
    } else {
        out += "Your menu: " + MenuRows(judged.cache.listed, "the cache") + "\n";
        leftOut = judged.cache.leftOut;
    }
    if (leftOut > 0) out += "Left out: " + Count(leftOut, "record", "records") + " (see below)\n";
}

// What to do, item by item: each a paragraph of its own.
struct Steps {
    std::string text;
    void Add(const std::string& paragraph) { text += Wrapped(paragraph, "- ", "  "); }
};

// A path in a step stands on a line of its own: it is copied whole, and the words around it break
// the same way whatever its length.
std::string OnItsOwnLine(const std::string& path) { return "\n    " + Unbroken(path) + "\n"; }

// The paragraph and the next sentence, a blank between them unless a path's line has just ended.
void Then(std::string& paragraph, const std::string& sentence) {
    if (!paragraph.empty() && paragraph.back() != '\n') paragraph += " ";
    paragraph += sentence;
}

// "3 records of the list have": the opening of a step about some of a list's records.
std::string SomeRecords(std::size_t n, const std::string& which, const char* verbOne, const char* verbMany) {
    return Count(n, "record", "records") + " of " + which + " " + Agree(n, verbOne, verbMany);
}

void ListFormSteps(const ListText& list, const Judgement& judgement, const std::string& which, Steps& steps) {
    const std::string The = "T" + which.substr(1);
    if (IsUtf16(list.text)) {
        steps.Add(The + " is saved as UTF-16 (\"Unicode\" in Notepad): the plugin reads it byte by byte and "
                        "finds no record in it. Open it in Notepad, choose File, Save As, set Encoding to UTF-8, "
                        "and save it.");
        return;
    }
    if (list.stoppedAtCtrlZ) {
        const std::uint64_t after = list.fileBytes > list.ctrlZOffset + 1 ? list.fileBytes - list.ctrlZOffset - 1 : 0;
        steps.Add(The + " holds a byte 0x1A (an old end-of-file mark) at offset " + Number(list.ctrlZOffset) +
                  ": the plugin stops reading here; records after it are never read (" +
                  Count(after, "byte", "bytes") + " of the file). Let the add-on peds mod write the list again, "
                  "or delete that byte with an editor that shows it.");
    }
    if (judgement.records.empty()) {
        steps.Add(The + " holds no <Name> record: the add-on peds mod has listed no ped in it yet, or it is "
                        "not the mod's " + AddonListFileName + ".");
        return;
    }
    const std::size_t gaps = CountOf(judgement, Verdict::Gap);
    if (gaps > 0) {
        steps.Add(SomeRecords(gaps, which, "has", "have") +
                  " a gap (a line break or blanks) between </Name> and <PropsName>: the list was re-formatted, by "
                  "an editor perhaps, and the plugin takes a record only when <PropsName> follows </Name> "
                  "directly. Let the add-on peds mod write the list again, or remove the gap.");
    }
    const std::size_t others = CountOf(judgement, Verdict::OtherTag);
    if (others > 0) {
        steps.Add(SomeRecords(others, which, "has", "have") +
                  " no <PropsName> after </Name>: the plugin takes only the add-on peds mod's records, "
                  "<Name>model</Name><PropsName>. If this is another mod's file, it is the wrong one; if not, "
                  "let the add-on peds mod write the list again.");
    }
    const std::size_t damaged = CountOf(judgement, Verdict::Damaged);
    if (damaged > 0) {
        steps.Add(SomeRecords(damaged, which, "is", "are") +
                  " damaged: a name holds \"<\" or \">\", which no model's name has, mostly because its </Name> "
                  "is missing and it runs on into the records after it. Let the add-on peds mod write the list "
                  "again, or put the missing </Name> back.");
    }
    if (CountOf(judgement, Verdict::Unclosed) > 0 && !list.stoppedAtCtrlZ) {
        steps.Add(The + " ends in a <Name> without </Name>: it is cut off there. Let the add-on peds mod write "
                        "the list again.");
    }
    const std::size_t apart = CountOf(judgement, Verdict::CannotTellApart);
    if (apart > 0) {
        steps.Add(SomeRecords(apart, which, "has", "have") +
                  " a name that the game cannot tell apart from a row's before it: they have the same game hash, "
                  "so only the first of them can be in the menu.");
    }
    const std::size_t harmless = CountOf(judgement, Verdict::Empty) + CountOf(judgement, Verdict::InMenuAlready);
    if (harmless > 0) {
        steps.Add(SomeRecords(harmless, which, "needs", "need") +
                  " nothing done: an empty name, or a model that is in the menu already.");
    }
}

void NamedListSteps(const CheckInput& input, const Judged& judged, Steps& steps) {
    const ListText& named = input.named;
    if (!named.opened) {
        steps.Add("The list you named," + OnItsOwnLine(named.path) + "is " + FailureText(named.failure, named.error) +
                  ". " + (MissingOnly(named.failure) ? "Check its name, or drop the file onto the check." : FailureStep(named.failure)));
        return;
    }
    if (input.namedIsPluginList) {
        steps.Add("The list you named is the one the plugin reads.");
        return;
    }
    std::string paragraph = "The list you named is not the one the plugin reads: ";
    paragraph += input.list.opened ? "the plugin reads" + OnItsOwnLine(input.list.path)
                                   : std::string("the plugin finds no list where it looks.");
    const PlaceInput* first = FirstPlace(input);
    const bool otherName = !SameFileName(named.fileName, AddonListFileName);
    if (first != nullptr) {
        Then(paragraph, std::string("It reads only a file called ") + AddonListFileName + ", in the places below.");
        if (SameFileName(FolderPart(named.path), FolderPart(first->path))) {
            Then(paragraph, std::string("To use this one, rename it to ") + AddonListFileName + ".");
        } else {
            Then(paragraph, "To use this one, move it to" + OnItsOwnLine(first->path) +
                                (otherName ? std::string("(named ") + AddonListFileName + ")" : std::string()));
            if (input.list.opened && input.list.path == first->path) {
                paragraph += std::string(otherName ? ", " : "") + "in place of the list the plugin reads now.";
            } else if (first->lookedAt && !MissingOnly(first->failure)) {
                paragraph += std::string(otherName ? ", " : "") + "in place of the file there.";
            } else {
                paragraph += otherName ? "." : "";
            }
        }
    } else {
        Then(paragraph, "The plugin has no place to look for a list at all (see below).");
    }
    if (otherName && named.fileName.size() > 4 &&
        SameFileName(named.fileName.substr(named.fileName.size() - 4), ".txt")) {
        Then(paragraph, "Its name ends in .txt, which Windows may hide: in Explorer, View, turn on File name extensions.");
    }
    Then(paragraph, "From there the plugin would read " + Count(judged.named.records.size(), "record", "records") +
                        ": your menu would have " + MenuRows(judged.named.listed, "that list") + ".");
    steps.Add(paragraph);
    ListFormSteps(named, judged.named, "the list you named", steps);
}

void GameFolderSteps(const CheckInput& input, Steps& steps) {
    if (input.gameFolderSource == GameFolderSource::None) {
        steps.Add(std::string("The check does not know your game folder: neither its own folder nor the folder it was "
                              "started in holds ") + PluginFileName + " (see below), so it cannot look at the "
                              "plugin's cache. Put PellucanOrvisten-check.exe beside " + PluginFileName +
                  " and start it there, or drop the game folder onto it.");
    } else if (!input.gameFolderHoldsPlugin) {
        steps.Add("The folder you named," + OnItsOwnLine(input.gameFolder) + "does not hold " + PluginFileName +
                  ", so the check cannot look at the plugin's cache. Name the folder that holds " + PluginFileName +
                  " (the one with GTA5.exe).");
    }
}

// The list the player named is this very place's, by its spelling: it was said of it already.
bool NamedHere(const CheckInput& input, const std::string& path) {
    return input.listNamed && SameFileName(input.named.path, path);
}

bool AnyListUnopenable(const CheckInput& input) {
    for (const PlaceInput& place : input.places) {
        if (place.lookedAt && !MissingOnly(FailureWhenLookedAt(place))) return true;
    }
    return false;
}

void PlaceSteps(const CheckInput& input, Steps& steps) {
    for (const PlaceInput& place : input.places) {
        if (!place.lookedAt || NamedHere(input, place.path)) continue;
        const OpenFailure failure = FailureWhenLookedAt(place);
        if (failure == OpenFailure::None || MissingOnly(failure)) continue;
        steps.Add("The list at " + std::to_string(PlaceNumber(input, place)) + " below is " + FailureText(failure, place.error) +
                  ". " + FailureStep(failure));
    }
    if (input.list.opened) return;
    for (const PlaceInput& place : input.places) {
        std::vector<std::string> nearMisses;
        for (const std::string& name : place.nearMisses) {
            if (!NamedHere(input, FolderPart(place.path) + "\\" + name)) nearMisses.push_back(name);
        }
        if (nearMisses.empty()) continue;
        std::string names;
        for (const std::string& name : nearMisses) names += (names.empty() ? "" : ", ") + QuotedName(name);
        const std::size_t n = nearMisses.size();
        steps.Add("There is no " + std::string(AddonListFileName) + " at " + std::to_string(PlaceNumber(input, place)) +
                  " below, but its folder holds " + names + ": if " + Agree(n, "that", "one of them") +
                  " is the list, rename it to " + AddonListFileName +
                  ". (Windows may hide a name's ending, such as .txt: in Explorer, View, turn on File name extensions.)");
    }
}

void CacheSteps(const CheckInput& input, const Judged& judged, Steps& steps) {
    if (input.list.opened || !judged.cacheKnown) return;
    if (input.cacheOpened) {
        steps.Add("The plugin finds no add-on list, so it lists the add-on peds of its cache: those of the last list "
                  "it read. They stay until it reads a list again.");
        return;
    }
    if (!MissingOnly(input.cacheFailure)) {
        steps.Add("The plugin's cache," + OnItsOwnLine(input.cachePath) + "is " +
                  FailureText(input.cacheFailure, input.cacheError) + ". " + FailureStep(input.cacheFailure));
        return;
    }
    if (!input.listNamed && !AnyListUnopenable(input)) {
        const PlaceInput* first = FirstPlace(input);
        steps.Add(std::string("No add-on list where the plugin looks, and no cache: the menu holds only the built-in "
                              "rows. The add-on peds mod keeps its list ") +
                  (first != nullptr ? "at" + OnItsOwnLine(first->path) + "once it has added a ped; if yours is elsewhere, move it there."
                                    : std::string("in your Documents folder, which the plugin cannot find (see below).")));
    }
}

void WhatToDo(const CheckInput& input, const Judged& judged, std::string& out) {
    Steps steps;
    for (const std::string& argument : input.missing) {
        steps.Add("There is no file or folder" + OnItsOwnLine("\"" + argument + "\"") +
                  "Check its name, or drop the file or folder onto the check instead.");
    }
    if (input.listNamed) NamedListSteps(input, judged, steps);
    GameFolderSteps(input, steps);
    PlaceSteps(input, steps);
    if (input.list.opened) {
        const bool another = input.listNamed && input.named.opened && !input.namedIsPluginList;
        ListFormSteps(input.list, judged.list, another ? "the list the plugin reads" : "the list", steps);
    }
    CacheSteps(input, judged, steps);
    if ((input.list.opened ? judged.list.listed : judged.cache.listed) > 0) {
        steps.Add("A ped that will be listed but is not in your menu is one the game does not have installed: "
                  "install its files as the add-on peds mod says.");
    }
    if (steps.text.empty()) return;
    out += "\nWhat to do:\n" + steps.text;
}

std::string GameFolderLine(const CheckInput& input) {
    switch (input.gameFolderSource) {
        case GameFolderSource::Named:
            if (!input.gameFolderHoldsPlugin) return input.gameFolder + " (the folder you named; it does not hold " + PluginFileName + ")";
            return input.gameFolder + (input.pluginNamed ? " (the folder of the " : " (the folder you named, which holds ") +
                   PluginFileName + (input.pluginNamed ? " you named)" : ")");
        case GameFolderSource::OwnFolder:
            return input.gameFolder + " (the check's own folder, which holds " + PluginFileName + ")";
        case GameFolderSource::CurrentFolder:
            return input.gameFolder + " (the folder the check was started in, which holds " + PluginFileName + ")";
        case GameFolderSource::None:
            break;
    }
    if (input.ownFolder == input.currentFolder) {
        return std::string("not found: this folder does not hold ") + PluginFileName + ":\n  " + input.ownFolder +
               " (the check's own folder, where it was started)";
    }
    return std::string("not found: neither of these holds ") + PluginFileName + ":\n  " + input.ownFolder +
           " (the check's own folder)\n  " + input.currentFolder + " (the folder it was started in)";
}

void PlacesSection(const CheckInput& input, std::string& out) {
    out += "\nWhere the plugin looks for its add-on list, in its order:\n";
    for (const PlaceInput& place : input.places) {
        out += "  " + std::to_string(PlaceNumber(input, place)) + ". " + PlaceWhat(place.kind) + "\n";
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
        if (!place.lookedAt) {
            out += "     not looked at: the plugin reads the list found above.\n";
        } else if (place.opened) {
            out += "     found: this is the list the plugin reads.\n";
        } else {
            out += "     " + FailureText(place.failure, place.error) + ".\n";
        }
        if (!place.nearMisses.empty() && !place.opened) {
            std::string names;
            for (const std::string& name : place.nearMisses) names += (names.empty() ? "" : ", ") + QuotedName(name);
            out += Wrapped("beside it: " + names + ", not called " + AddonListFileName + ".", "     ", "     ");
        }
    }
}

// cutAtCtrlZ: the text the scan saw ended at a 0x1A byte, not at the file's end.
std::string RecordLine(const JudgedRecord& record, const char* noun, bool cutAtCtrlZ) {
    std::string line = "    " + std::to_string(record.number) + ". ";
    switch (record.verdict) {
        case Verdict::Listed:
            return line + QuotedName(record.name);
        case Verdict::Gap:
            return line + QuotedName(record.name) + ": a gap between </Name> and <PropsName>";
        case Verdict::OtherTag:
            return line + QuotedName(record.name) + ": " +
                   (record.follows.empty() ? std::string("nothing follows </Name>")
                                           : "</Name> is followed by " + QuotedName(record.follows) + ", not <PropsName>");
        case Verdict::Empty:
            return line + QuotedName(record.name) + ": the name is empty";
        case Verdict::Damaged:
            line += QuotedName(record.name) + ": damaged: the name holds \"<\" or \">\"";
            if (record.swallowed > 0) {
                line += ", and runs on into " + Count(record.swallowed, "record", "records") + " after it (" +
                        QuotedName(record.firstSwallowed) + (record.swallowed > 1 ? " and more" : "") + ")";
            }
            return line;
        case Verdict::InMenuAlready:
            return line + QuotedName(record.name) + ": the same model as " + record.earlier + ": it is in the menu already";
        case Verdict::CannotTellApart:
            return line + QuotedName(record.name) + ": the game cannot tell it apart from " + record.earlier +
                   " (the same game hash): only the first is listed";
        case Verdict::Unclosed:
            if (cutAtCtrlZ) {
                return line + "a record cut off by the 0x1A byte (" + QuotedName(record.name) +
                       "): the plugin stops reading there, and never reads the rest of it";
            }
            return line + "a <Name> without </Name> (" + QuotedName(record.name) + "): the plugin stops reading here; the last " +
                   Count(record.unreadBytes, "byte", "bytes") + " of the " + noun + " are never read";
    }
    return line;
}

// The records of one list or of the cache: those left out first, then those that will be listed.
void RecordsSection(const Judgement& judgement, const char* noun, bool cutAtCtrlZ, std::string& out) {
    if (judgement.leftOut > 0) {
        out += "  Left out: " + Count(judgement.leftOut, "record", "records") + "\n";
        std::size_t shown = 0;
        for (const JudgedRecord& record : judgement.records) {
            if (record.verdict == Verdict::Listed || shown == LeftOutShown) continue;
            out += RecordLine(record, noun, cutAtCtrlZ) + "\n";
            ++shown;
        }
        if (judgement.leftOut > shown) out += "    ... and " + Number(judgement.leftOut - shown) + " more left out.\n";
    }
    if (judgement.listed > 0) {
        out += "  Will be listed (if the game has the model installed): " + Count(judgement.listed, "record", "records") + "\n";
        const std::size_t limit = judgement.listed <= AllListedShown ? AllListedShown : FirstListedShown;
        std::size_t shown = 0;
        for (const JudgedRecord& record : judgement.records) {
            if (record.verdict != Verdict::Listed || shown == limit) continue;
            out += RecordLine(record, noun, cutAtCtrlZ) + "\n";
            ++shown;
        }
        if (judgement.listed > shown) out += "    ... and " + Number(judgement.listed - shown) + " more.\n";
    }
}

void ListSection(const ListText& list, const Judgement& judgement, const std::string& title, std::string& out) {
    out += "\n" + title + "\n  " + list.path + "\n  " + Count(list.fileBytes, "byte", "bytes") + ", " +
           Count(judgement.records.size(), "record", "records");
    if (list.stoppedAtCtrlZ) {
        out += "; the plugin reads only its first " + Number(list.ctrlZOffset) + " bytes, up to a 0x1A byte";
    }
    if (IsUtf16(list.text)) out += "; saved as UTF-16";
    out += judgement.records.empty() ? ".\n" : ":\n";
    RecordsSection(judgement, "list", list.stoppedAtCtrlZ, out);
}

void ShownNames(const Judgement& judgement, std::string& out) {
    const std::size_t limit = judgement.records.size() <= AllListedShown ? AllListedShown : FirstListedShown;
    for (std::size_t i = 0; i < judgement.records.size() && i < limit; ++i) {
        out += "    " + QuotedName(judgement.records[i].name) + "\n";
    }
    if (judgement.records.size() > limit) out += "    ... and " + Number(judgement.records.size() - limit) + " more.\n";
}

void CacheSection(const CheckInput& input, const Judged& judged, std::string& out) {
    out += std::string("\nThe plugin's cache (") + CacheBelowPlugin + " beside " + PluginFileName + "):\n";
    if (!judged.cacheKnown) {
        out += "  not checked: the check found no game folder.\n";
        return;
    }
    out += "  " + input.cachePath + "\n";
    if (!input.cacheOpened) {
        if (!MissingOnly(input.cacheFailure)) {
            out += "  " + FailureText(input.cacheFailure, input.cacheError) + ".\n";
        } else if (input.list.opened) {
            out += "  not there yet: the plugin writes it at the next start, from the list it reads.\n";
        } else {
            out += "  not there: with no list and no cache, the menu holds only the built-in rows.\n";
        }
        return;
    }
    const Judgement names = JudgeCache(input.cacheContent);
    if (input.list.opened) {
        out += "  holds " + Count(names.records.size(), "name", "names") +
               ", which the plugin does not use: at the next start it writes the cache anew from the list it reads" +
               (names.records.empty() ? ".\n" : ":\n");
        ShownNames(names, out);
        return;
    }
    out += "  holds " + Count(names.records.size(), "name", "names") +
           ", which the plugin reads at the next start, because it finds no add-on list" +
           (names.records.empty() ? ".\n" : ":\n");
    RecordsSection(judged.cache, "cache", false, out);
}

}  // namespace

OpenFailure OpenFailureOf(std::uint32_t windowsError, bool isAFolder) {
    if (isAFolder) return OpenFailure::IsAFolder;
    switch (windowsError) {
        case 2:  // ERROR_FILE_NOT_FOUND
            return OpenFailure::NotFound;
        case 3:  // ERROR_PATH_NOT_FOUND
            return OpenFailure::FolderMissing;
        case 5:  // ERROR_ACCESS_DENIED
            return OpenFailure::AccessDenied;
        case 32:  // ERROR_SHARING_VIOLATION
        case 33:  // ERROR_LOCK_VIOLATION
            return OpenFailure::InUse;
        default:
            return OpenFailure::Other;
    }
}

std::string AddonReport(const CheckInput& input) {
    Judged judged;
    if (input.list.opened) judged.list = JudgeList(input.list.text);
    if (input.listNamed && input.named.opened && !input.namedIsPluginList) judged.named = JudgeList(input.named.text);
    judged.cacheKnown = input.gameFolderHoldsPlugin;
    judged.cacheRead = !input.list.opened && judged.cacheKnown && input.cacheOpened;
    if (judged.cacheRead) judged.cache = JudgeCache(input.cacheContent);

    std::string out;
    VerdictLines(input, judged, out);
    WhatToDo(input, judged, out);

    out += "\nPellucan Orvisten add-on check (it only reads; it changes no file)\n";
    out += "Game folder: " + GameFolderLine(input) + "\n";
    PlacesSection(input, out);
    if (input.list.opened) ListSection(input.list, judged.list, "The list the plugin reads:", out);
    if (input.listNamed && input.named.opened && !input.namedIsPluginList) {
        ListSection(input.named, judged.named, "The list you named, as the plugin would read it from there:", out);
    }
    CacheSection(input, judged, out);
    return out;
}
