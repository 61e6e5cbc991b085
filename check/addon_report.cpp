#include "addon_report.h"

#include "catalogue/addon_scan.h"
#include "catalogue/file_names.h"
#include "check_plan.h"
#include "paths.h"
#include "report_text.h"

namespace {

// Every record left out is listed up to this many; then a count.
constexpr std::size_t LeftOutShown = 200;
// Records that will be listed are shown whole up to AllListedShown, else the first FirstListedShown.
constexpr std::size_t AllListedShown = 50;
constexpr std::size_t FirstListedShown = 20;

// The report's lines, broken as its paragraphs are, each line after the first indented.
std::string Line(const std::string& text) { return Wrapped(text, "", "  "); }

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

// The edition the plugin takes the game for, by the executables in its folder.
GameEdition EditionFound(const CheckInput& input) {
    return EditionOf(input.legacyExecutable, input.enhancedExecutable);
}

// On Enhanced, which edition's user folder too: the plugin looks in both.
std::string PlaceWhat(const CheckInput& input, const PlaceInput& place) {
    const std::string documents = place.kind == AddonPlaceKind::ReportedDocuments
                                      ? "your Documents folder, as Windows reports it"
                                      : "the Documents folder in your user folder (%USERPROFILE%\\Documents)";
    if (EditionFound(input) == GameEdition::Legacy) return documents;
    return (place.userFolder == GameEdition::Enhanced ? "the Enhanced edition's folder in "
                                                      : "the Legacy edition's folder in ") + documents;
}

// The first place the plugin looks at: where a list has to be for the plugin to read it. Or
// the first in that edition's user folder.
const PlaceInput* FirstPlace(const CheckInput& input) {
    for (const PlaceInput& place : input.places) {
        if (!place.path.empty()) return &place;
    }
    return nullptr;
}
const PlaceInput* FirstPlace(const CheckInput& input, GameEdition userFolder) {
    for (const PlaceInput& place : input.places) {
        if (!place.path.empty() && place.userFolder == userFolder) return &place;
    }
    return nullptr;
}

std::size_t PlaceNumber(const CheckInput& input, const PlaceInput& place) {
    return static_cast<std::size_t>(&place - input.places.data()) + 1;
}

const PlaceInput* OpenedPlace(const CheckInput& input) {
    for (const PlaceInput& place : input.places) {
        if (place.opened) return &place;
    }
    return nullptr;
}

// A place the plugin looked at has a list, or something of its name, that cannot be opened.
bool AnyListUnopenable(const CheckInput& input) {
    for (const PlaceInput& place : input.places) {
        if (place.lookedAt && !MissingOnly(FailureWhenLookedAt(place))) return true;
    }
    return false;
}

// A list at a place the plugin does not look at, having found one before it.
const PlaceInput* UnreadList(const CheckInput& input) {
    for (const PlaceInput& place : input.places) {
        if (place.unread.opened) return &place;
    }
    return nullptr;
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

// "3 add-on peds from the list (if the game has those models installed, and they are peds)"
std::string AddonPeds(std::size_t n, const std::string& whence) {
    return Count(n, "add-on ped", "add-on peds") + whence + " (if the game has " +
           Agree(n, "that model installed, and it is a ped", "those models installed, and they are peds") + ")";
}

// "11 rows, 8 built in and 3 add-on peds from the list (...)": the rows of a plan's menu.
std::string MenuRows(const CheckPlan& next, const char* list) {
    const std::size_t rows = next.rows.size();
    const std::size_t fromList = RowsFrom(next.plan, CandidateSource::List);
    const std::size_t fromCache = RowsFrom(next.plan, CandidateSource::Cache);
    const std::size_t builtIn = rows - fromList - fromCache;
    const std::string text = Count(rows, "row", "rows") + ", " + Number(builtIn) + " built in and ";
    const std::string cache = next.plan.cacheFate == CacheFate::Stale
                                  ? "its old cache, which the plugin cannot replace"
                                  : "the cache";
    if (fromList > 0 && fromCache > 0) {
        return text + AddonPeds(fromList + fromCache, ", " + Number(fromList) + " from " + list + " and " +
                                                          Number(fromCache) + " from " + cache);
    }
    if (fromList > 0) return text + AddonPeds(fromList, std::string(" from ") + list);
    if (fromCache > 0) return text + AddonPeds(fromCache, " from " + cache);
    return text + "no add-on peds";
}

// The menu's add-on peds come from the names the cache held before this start.
bool CacheFeedsMenu(const CheckInput& input, const CheckPlan& next) {
    return next.plan.cacheRead && (next.plan.cacheFate == CacheFate::Stale ||
                                   (!input.list.opened && next.plan.cacheFate == CacheFate::LeftAlone));
}

// What becomes of a cache that holds names, when it is worth a word on the menu's line.
std::string CacheClause(const CheckPlan& next) {
    const std::size_t names = next.cacheNames.size();
    switch (next.plan.cacheFate) {
        case CacheFate::Stale:
            return RowsFrom(next.plan, CandidateSource::Cache) > 0 ? "" : "; the plugin cannot replace its cache (see below)";
        case CacheFate::NoneKept:
            return "; the plugin keeps no cache (see below)";
        case CacheFate::Emptied:
            if (names > 0) return "; the next start empties the cache of its " + Unbroken(Count(names, "name", "names")) + " (see below)";
            return "";
        default:
            return "";
    }
}

struct Judged {
    CheckPlan next;           // the next start, with the list the plugin reads
    bool namedElsewhere;      // the player named another list, with other bytes
    CheckPlan named;          // the next start, were that list where the plugin reads
    bool cacheKnown;          // the game folder, and so the cache, is known
};

void VerdictLines(const CheckInput& input, const Judged& judged, std::string& out) {
    if (input.list.opened) {
        // A line that holds a path is never broken, so what is said of the list comes before it.
        std::string which;
        if (input.namedIsPluginList) {
            which = " the list you named";
        } else if (input.namedHoldsPluginList) {
            which = " a list with the same bytes as the one you named";
        } else if (const PlaceInput* other = UnreadList(input)) {
            which = " the first of two lists, not the one at " + std::to_string(PlaceNumber(input, *other)) + " below";
        }
        out += "The plugin reads" + which + ": " + input.list.path + "\n";
    } else {
        out += AnyListUnopenable(input) ? "The plugin reads: no add-on list (the one where it looks cannot be opened)\n"
                                        : "The plugin reads: no add-on list (none found where it looks)\n";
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
    const std::size_t leftOut = judged.next.list.leftOut + (CacheFeedsMenu(input, judged.next) ? judged.next.cache.leftOut : 0);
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
    const std::size_t others = CountOf(judgement, Verdict::OtherTag) + CountOf(judgement, Verdict::CutOff);
    if (others > 0) {
        steps.Add(SomeRecords(others, which, "has", "have") +
                  " no <PropsName> after </Name>: the plugin takes only the add-on peds mod's records, "
                  "<Name>model</Name><PropsName>. If this is another mod's file, it is the wrong one; if not, "
                  "let the add-on peds mod write the list again.");
    }
    const std::size_t damaged = CountOf(judgement, Verdict::Damaged) + CountOf(judgement, Verdict::NoName);
    if (damaged > 0) {
        steps.Add(SomeRecords(damaged, which, "is", "are") +
                  " damaged: a name holds \"<\" or \">\", which no model's name has, mostly because its </Name> "
                  "is missing and it runs on into the records after it. Let the add-on peds mod write the list "
                  "again, or put the missing </Name> back.");
    }
    const std::size_t entities = CountOf(judgement, Verdict::Entity);
    if (entities > 0) {
        steps.Add(SomeRecords(entities, which, "has", "have") +
                  " a name with a character entity, such as &amp; for &: the plugin does not decode it, and asks "
                  "the game for the name as it is written, which no model is called. Give the model a name of "
                  "letters, digits and _ only (its files and its record), and let the add-on peds mod write the "
                  "list again.");
    }
    if (CountOf(judgement, Verdict::Unclosed) > 0 && !list.stoppedAtCtrlZ) {
        steps.Add(The + " ends in a <Name> without </Name>: it is cut off there. Let the add-on peds mod write "
                        "the list again.");
    }
    const std::size_t apart = CountOf(judgement, Verdict::SameHash);
    if (apart > 0) {
        steps.Add(SomeRecords(apart, which, "has", "have") +
                  " a name that the game cannot tell apart from a row's before it: they have the same game hash, "
                  "so only the first of them can be in the menu.");
    }
    const std::size_t harmless = CountOf(judgement, Verdict::EmptyName) + CountOf(judgement, Verdict::Repeat);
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
    if (input.namedHoldsPluginList) {
        steps.Add("The list you named holds the same bytes as the one the plugin reads: it is a copy of that list, "
                  "and what this report says of that list holds for yours.");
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
    Then(paragraph, "From there the plugin would read " + Count(judged.named.list.records.size(), "record", "records") +
                        ": your menu would have " + MenuRows(judged.named, "that list") + ".");
    steps.Add(paragraph);
    ListFormSteps(named, judged.named.list, "the list you named", steps);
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
                  " (the one with " + LegacyExecutable + " or " + EnhancedExecutable + ").");
    }
    if (input.legacyExecutable && input.enhancedExecutable) {
        steps.Add(std::string("The game folder holds both ") + LegacyExecutable + " and " + EnhancedExecutable +
                  ", so the check cannot tell which edition you start: it takes the game to be Legacy, and names "
                  "Legacy's places below. Started as " + EnhancedExecutable + ", the plugin looks first in the "
                  "Enhanced edition's folder, " + Unbroken(std::string(EnhancedUserFolder) + "\\UserMods") +
                  " in your Documents folder, and reads a list there before any of those.");
    }
}

// The list the player named is this very place's, by its spelling: it was said of it already.
bool NamedHere(const CheckInput& input, const std::string& path) {
    return input.listNamed && SameFileName(input.named.path, path);
}

// "\"ap_m.xml.txt\", \"ap_m (1).xml\" and 2 more": the near misses beside a place.
std::string NearMissNames(const std::vector<std::string>& names, std::size_t more) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + QuotedName(name);
    if (more > 0) text += " and " + Number(more) + " more";
    return text;
}

void PlaceSteps(const CheckInput& input, Steps& steps) {
    for (const PlaceInput& place : input.places) {
        if (!place.lookedAt || NamedHere(input, place.path)) continue;
        const OpenFailure failure = FailureWhenLookedAt(place);
        if (failure == OpenFailure::None || MissingOnly(failure)) continue;
        steps.Add("The list at " + std::to_string(PlaceNumber(input, place)) + " below is " + FailureText(failure, place.error) +
                  ". " + FailureStep(failure));
    }
    const PlaceInput* other = UnreadList(input);
    if (input.list.opened && other != nullptr && !NamedHere(input, other->path)) {
        const std::string read = std::to_string(PlaceNumber(input, *OpenedPlace(input)));
        const std::size_t records = ScanAddonRecords(other->unread.text).size();
        steps.Add("There is a second add-on list, at " + std::to_string(PlaceNumber(input, *other)) + " below, with " +
                  Count(records, "record", "records") + ": the plugin reads only the first list it finds, the one at " +
                  read + ", and never looks at this one. If the peds you miss are in this list, move it over the one "
                  "at " + read + ", or let the add-on peds mod write its list there.");
    }
    if (input.list.opened) return;
    for (const PlaceInput& place : input.places) {
        std::vector<std::string> nearMisses;
        for (const std::string& name : place.nearMisses) {
            if (!NamedHere(input, FolderPart(place.path) + "\\" + name)) nearMisses.push_back(name);
        }
        if (nearMisses.empty()) continue;
        const std::size_t n = nearMisses.size() + place.moreNearMisses;
        steps.Add("There is no " + std::string(AddonListFileName) + " at " + std::to_string(PlaceNumber(input, place)) +
                  " below, but its folder holds " + NearMissNames(nearMisses, place.moreNearMisses) + ": if " +
                  Agree(n, "that", "one of them") + " is the list, rename it to " + AddonListFileName +
                  ". (Windows may hide a name's ending, such as .txt: in Explorer, View, turn on File name extensions.)");
    }
}

// Why the plugin cannot replace or make its cache, with the path that stands in its way.
std::string BlockText(const CacheInput& cache) {
    switch (cache.access.block) {
        case CacheBlock::NoPath:
            return "the path to " + std::string(PluginFileName) + " is " + std::to_string(PluginFileNameUnits) +
                   " characters or longer, and Windows gives the plugin no name so long: it cannot tell where its "
                   "cache is";
        case CacheBlock::FolderCannotBeMade:
            return "a file stands where its folder would be:" + OnItsOwnLine(cache.blocker);
        case CacheBlock::FolderDenied:
            return "Windows does not let your user add files to" + OnItsOwnLine(cache.blocker) +
                   "(its access rights, as under C:\\Program Files)";
        case CacheBlock::FileIsAFolder:
            return "a folder stands where the cache would be";
        case CacheBlock::FileReadOnly:
            return "the cache is read-only";
        case CacheBlock::FileDenied:
            return "Windows does not let your user replace it (its access rights)";
        case CacheBlock::TemporaryInTheWay:
            return "the plugin writes the new cache first as" + OnItsOwnLine(cache.blocker) +
                   "and what stands there cannot be written (a folder, or a read-only file)";
        case CacheBlock::HeldOpen:  // the plugin meets it; the check cannot see who holds a file
        case CacheBlock::Unknown:
            break;
    }
    return "Windows refuses it";
}

std::string BlockStep(const CacheInput& cache) {
    switch (cache.access.block) {
        case CacheBlock::NoPath:
            return "Move the game to a folder with a shorter path.";
        case CacheBlock::FolderCannotBeMade:
            return "Rename or remove that file.";
        case CacheBlock::FolderDenied:
            return "In that folder's Properties, under Security, give your Windows user the right to modify it, or "
                   "move the game out of Program Files, to a folder of your own such as C:\\Games.";
        case CacheBlock::FileIsAFolder:
        case CacheBlock::TemporaryInTheWay:
            return "Remove it.";
        case CacheBlock::FileReadOnly:
            return "In the cache's Properties, clear Read-only.";
        case CacheBlock::FileDenied:
            return "In the cache's Properties, under Security, give your Windows user the right to modify it, or "
                   "delete it: the plugin writes it anew.";
        case CacheBlock::HeldOpen:
        case CacheBlock::Unknown:
            break;
    }
    return "";
}

// Enhanced holds the files of its folder while it runs, which no question the check can ask of
// Windows shows: the game is not running as the check runs.
void EnhancedLockStep(const CheckInput& input, const Judged& judged, Steps& steps) {
    if (!judged.cacheKnown || EditionFound(input) != GameEdition::Enhanced ||
        judged.next.plan.cacheFate == CacheFate::NoneKept) {
        return;
    }
    steps.Add(std::string("The game is the Enhanced edition: while it runs, it holds every file that was in its folder "
                          "when it started, so the plugin can replace its cache only where the game's file fix, "
                          "DirectStorageFix, is installed, as players of script mods on Enhanced are told to. Without "
                          "it the old cache stays as it is, with the names of an earlier list, which come back "
                          "whenever the plugin finds no list."));
}

void CacheSteps(const CheckInput& input, const Judged& judged, Steps& steps) {
    if (!judged.cacheKnown) return;
    const CacheInput& cache = input.cache;
    const CataloguePlan& plan = judged.next.plan;
    const std::size_t names = judged.next.cacheNames.size();
    const std::size_t fromCache = RowsFrom(plan, CandidateSource::Cache);
    if (plan.cacheFate == CacheFate::Stale) {
        std::string paragraph = "The plugin cannot replace its cache," + OnItsOwnLine(cache.path);
        Then(paragraph, "because " + BlockText(cache) + ".");
        Then(paragraph, fromCache > 0 ? "So the old one stays, and as the list gives no add-on peds, the plugin lists "
                                        "the old cache's instead: " + Count(fromCache, "ped", "peds") +
                                        " of an earlier list."
                                      : "So the old one stays, with " + Count(names, "name", "names") +
                                        " of an earlier list, which the plugin lists whenever it finds no list.");
        Then(paragraph, BlockStep(cache));
        steps.Add(paragraph);
        return;
    }
    if (plan.cacheFate == CacheFate::NoneKept) {
        std::string paragraph = "The plugin keeps no cache: " + BlockText(cache) + ".";
        Then(paragraph, input.list.opened ? "The list's peds are in the menu all the same, but at a start that "
                                            "cannot open the list there are none."
                                          : "With no list either, the menu holds only the built-in rows.");
        Then(paragraph, BlockStep(cache));
        steps.Add(paragraph);
        return;
    }
    if (plan.cacheFate == CacheFate::Emptied && cache.opened && names > 0) {
        steps.Add("The list gives no add-on peds, so at the next start the plugin empties its cache, which holds " +
                  Count(names, "name", "names") + " now, those of the last list it read: they are lost then. If "
                  "the list is not meant to be empty, mend it before you start the game (see above).");
        return;
    }
    if (input.list.opened) return;
    if (cache.opened) {
        steps.Add("The plugin finds no add-on list, so it lists the add-on peds of its cache: those of the last list "
                  "it read. They stay until it reads a list again.");
        return;
    }
    if (!MissingOnly(cache.failure)) {
        steps.Add("The plugin's cache," + OnItsOwnLine(cache.path) + "is " + FailureText(cache.failure, cache.error) +
                  ". " + FailureStep(cache.failure));
        return;
    }
    if (!input.listNamed && !AnyListUnopenable(input)) {
        const PlaceInput* first = FirstPlace(input);
        const PlaceInput* legacy = FirstPlace(input, GameEdition::Legacy);
        std::string paragraph = "No add-on list where the plugin looks, and no cache: the menu holds only the built-in rows.";
        if (first == nullptr) {
            Then(paragraph, "The add-on peds mod keeps its list in your Documents folder, which the plugin cannot find "
                            "(see below).");
        } else if (first == legacy) {
            Then(paragraph, "The add-on peds mod keeps its list at" + OnItsOwnLine(first->path) +
                                "once it has added a ped; if yours is elsewhere, move it there.");
        } else {
            // Where the mod writes on Enhanced is nowhere documented: both, the inferred place first.
            Then(paragraph, "On Enhanced the add-on peds mod would keep its list in the game's own user folder, at" +
                                OnItsOwnLine(first->path) +
                                "as the name it gives the list, user:/UserMods/ap_m.xml, points there (no guide "
                                "says so), or where the players' guides put it, at" + OnItsOwnLine(legacy->path) +
                                "once it has added a ped; if yours is elsewhere, move it to either.");
        }
        steps.Add(paragraph);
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
        ListFormSteps(input.list, judged.next.list, judged.namedElsewhere ? "the list the plugin reads" : "the list", steps);
    }
    CacheSteps(input, judged, steps);
    EnhancedLockStep(input, judged, steps);
    if (judged.next.list.listed + judged.next.cache.listed > 0) {
        steps.Add("A ped that will be listed but is not in your menu is one the game does not have installed, or a "
                  "model that is no ped (a vehicle or a prop, which the plugin leaves out): install its files as the "
                  "add-on peds mod says.");
    }
    if (steps.text.empty()) return;
    out += "\nWhat to do:\n" + steps.text;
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

void PlacesSection(const CheckInput& input, std::string& out) {
    out += std::string("\nWhere the plugin looks for its add-on list on the ") +
           (EditionFound(input) == GameEdition::Enhanced ? "Enhanced" : "Legacy") + " edition, in its order:\n";
    for (const PlaceInput& place : input.places) {
        const std::string number = std::to_string(PlaceNumber(input, place)) + ". ";
        out += Wrapped(PlaceWhat(input, place), "  " + number, std::string(2 + number.size(), ' '));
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
            out += Wrapped("there is a list here too, with " + Count(ScanAddonRecords(place.unread.text).size(), "record", "records") +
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

// cutAtCtrlZ: the text the scan saw ended at a 0x1A byte, not at the file's end.
std::string RecordText(const JudgedRecord& record, const char* noun, bool cutAtCtrlZ) {
    const std::string name = Unbroken(QuotedName(record.name));
    switch (record.verdict) {
        case Verdict::Row:
            return name;
        case Verdict::Gap:
            return name + ": a gap between </Name> and <PropsName>";
        case Verdict::OtherTag:
            return name + ": </Name> is followed by " + Unbroken(QuotedName(record.follows)) + ", not <PropsName>";
        case Verdict::CutOff:
            return name + ": nothing follows </Name>";
        case Verdict::EmptyName:
            return name + ": the name is empty";
        case Verdict::Damaged:
        case Verdict::NoName: {
            std::string text = name + (record.verdict == Verdict::Damaged
                                           ? ": damaged: the name holds \"<\" or \">\""
                                           : ": damaged: it begins with a NUL byte, so the game is asked for no name");
            if (record.swallowed > 0) {
                text += ", and runs on into " + Count(record.swallowed, "record", "records") + " after it (" +
                        Unbroken(QuotedName(record.firstSwallowed)) + (record.swallowed > 1 ? " and more" : "") + ")";
            }
            return text;
        }
        case Verdict::Entity:
            return name + ": the game is asked for the name as written, " + Unbroken(QuotedName(record.entity)) +
                   " and all: the plugin decodes no character entity";
        case Verdict::Repeat:
            return name + ": the same model as " + record.earlier + ": it is in the menu already";
        case Verdict::SameHash:
            return name + ": the game cannot tell it apart from " + record.earlier + " (the same game hash): only the first is listed";
        case Verdict::Named:
        case Verdict::Refused:
        case Verdict::Patch:
            break;
        case Verdict::Unclosed:
            if (cutAtCtrlZ) {
                return "a record cut off by the 0x1A byte (" + name + "): the plugin stops reading there, and never reads the rest of it";
            }
            return "a <Name> without </Name> (" + name + "): the plugin stops reading here; the last " +
                   Count(record.unreadBytes, "byte", "bytes") + " of the " + noun + " are never read";
    }
    return name;
}

std::string RecordLine(const JudgedRecord& record, const char* noun, bool cutAtCtrlZ) {
    const std::string number = std::to_string(record.number) + ". ";
    return Wrapped(RecordText(record, noun, cutAtCtrlZ), "    " + number, std::string(4 + number.size(), ' '));
}

// The records of one list or of the cache: those left out first, then those that will be listed.
void RecordsSection(const Judgement& judgement, const char* noun, bool cutAtCtrlZ, std::string& out) {
    if (judgement.leftOut > 0) {
        out += "  Left out: " + Count(judgement.leftOut, "record", "records") + "\n";
        std::size_t shown = 0;
        for (const JudgedRecord& record : judgement.records) {
            if (record.verdict == Verdict::Row || shown == LeftOutShown) continue;
            out += RecordLine(record, noun, cutAtCtrlZ);
            ++shown;
        }
        if (judgement.leftOut > shown) out += "    ... and " + Number(judgement.leftOut - shown) + " more left out.\n";
    }
    if (judgement.listed > 0) {
        out += Wrapped("Will be listed (if the game has the model installed, and it is a ped): " +
                           Count(judgement.listed, "record", "records"),
                       "  ", "    ");
        const std::size_t limit = judgement.listed <= AllListedShown ? AllListedShown : FirstListedShown;
        std::size_t shown = 0;
        for (const JudgedRecord& record : judgement.records) {
            if (record.verdict != Verdict::Row || shown == limit) continue;
            out += RecordLine(record, noun, cutAtCtrlZ);
            ++shown;
        }
        if (judgement.listed > shown) out += "    ... and " + Number(judgement.listed - shown) + " more.\n";
    }
}

void ListSection(const ListText& list, const Judgement& judgement, const std::string& title, std::string& out) {
    std::string sizes = Count(list.fileBytes, "byte", "bytes") + ", " + Count(judgement.records.size(), "record", "records");
    if (list.stoppedAtCtrlZ) {
        sizes += "; the plugin reads only its first " + Number(list.ctrlZOffset) + " bytes, up to a 0x1A byte";
    }
    if (IsUtf16(list.text)) sizes += "; saved as UTF-16";
    out += "\n" + title + "\n  " + list.path + "\n" + Wrapped(sizes + (judgement.records.empty() ? "." : ":"), "  ", "  ");
    RecordsSection(judgement, "list", list.stoppedAtCtrlZ, out);
}

void ShownNames(const std::vector<std::string>& names, std::string& out) {
    const std::size_t limit = names.size() <= AllListedShown ? AllListedShown : FirstListedShown;
    for (std::size_t i = 0; i < names.size() && i < limit; ++i) out += "    " + QuotedName(names[i]) + "\n";
    if (names.size() > limit) out += "    ... and " + Number(names.size() - limit) + " more.\n";
}

void CacheSection(const CheckInput& input, const Judged& judged, std::string& out) {
    out += std::string("\nThe plugin's cache (") + CacheBelowPlugin + " beside " + PluginFileName + "):\n";
    if (!judged.cacheKnown) {
        out += "  not checked: the check found no game folder.\n";
        return;
    }
    const CacheInput& cache = input.cache;
    const CheckPlan& next = judged.next;
    const CacheFate fate = next.plan.cacheFate;
    out += "  " + cache.path + "\n";
    if (!cache.opened) {
        if (!MissingOnly(cache.failure)) {
            out += Wrapped(FailureText(cache.failure, cache.error) + ".", "  ", "  ");
        } else if (fate == CacheFate::NoneKept) {
            out += "  not there, and the plugin cannot make it (see above).\n";
        } else if (input.list.opened) {
            out += "  not there yet: the plugin writes it at the next start, from the list it reads.\n";
        } else {
            out += "  not there: with no list and no cache, the menu holds only the built-in rows.\n";
        }
        return;
    }
    const std::string holds = "holds " + Count(next.cacheNames.size(), "name", "names");
    const char* end = next.cacheNames.empty() ? "." : ":";
    if (fate == CacheFate::NoneKept) {
        out += Wrapped(holds + ", which the plugin never reads: it cannot tell where its cache is (see above)" + end, "  ", "  ");
        ShownNames(next.cacheNames, out);
    } else if (fate == CacheFate::Written) {
        out += Wrapped(holds + ", which the plugin does not use: at the next start it writes the cache anew from the "
                               "list it reads" + end, "  ", "  ");
        ShownNames(next.cacheNames, out);
    } else if (fate == CacheFate::Emptied) {
        out += Wrapped(holds + ", which the next start replaces with none, as the list gives no names" + end, "  ", "  ");
        ShownNames(next.cacheNames, out);
    } else if (input.list.opened && fate == CacheFate::LeftAlone) {
        out += Wrapped(holds + Agree(next.cacheNames.size(), ", the one the list gives", ", those the list gives") +
                           ": the plugin leaves it as it is" + end,
                       "  ", "  ");
        ShownNames(next.cacheNames, out);
    } else if (CacheFeedsMenu(input, next)) {
        const std::size_t n = next.cacheNames.size();
        out += Wrapped(holds + (fate == CacheFate::Stale
                                    ? std::string("; the plugin cannot replace it (see above), and as the list gives no "
                                                  "add-on peds, it reads ") + Agree(n, "that name", "them") + " at the next start:"
                                    : std::string(", which the plugin reads at the next start, because it finds no add-on list:")),
                       "  ", "  ");
        RecordsSection(next.cache, "cache", false, out);
    } else {
        out += Wrapped(holds + "; the plugin cannot replace it (see above), so " +
                           Agree(next.cacheNames.size(), "it stays", "they stay") + end,
                       "  ", "  ");
        ShownNames(next.cacheNames, out);
    }
}

}  // namespace

std::string AddonReport(const CheckInput& input) {
    Judged judged;
    judged.cacheKnown = input.gameFolderHoldsPlugin;
    judged.next = PlanNextStart(input, input.list.opened ? &input.list : nullptr);
    judged.namedElsewhere = input.listNamed && input.named.opened && !input.namedIsPluginList && !input.namedHoldsPluginList;
    if (judged.namedElsewhere) judged.named = PlanNextStart(input, &input.named);

    std::string out;
    VerdictLines(input, judged, out);
    WhatToDo(input, judged, out);

    out += "\nPellucan Orvisten add-on check (it only reads; it changes no file)\n";
    out += GameFolderLines(input);
    out += EditionLine(input);
    PlacesSection(input, out);
    if (input.list.opened) ListSection(input.list, judged.next.list, "The list the plugin reads:", out);
    if (judged.namedElsewhere) {
        ListSection(input.named, judged.named.list, "The list you named, as the plugin would read it from there:", out);
    }
    CacheSection(input, judged, out);
    return out;
}
