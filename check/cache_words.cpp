/*
 * Words what the judging says of the plugin's cache in three places: a clause on the lead's menu
 * line, a paragraph in the steps for each cache finding, and the cache section near the end of the
 * report. BlockText gives the cause of a block, read from cache.access.block and cache.blocker,
 * and BlockStep gives the remedy for the same block. The stale and none-kept paragraphs use the
 * two together. A path goes through OnItsOwnLine so that it stands on a line of its own.
 */
#include "cache_words.h"

#include "catalogue/file_names.h"
#include "record_words.h"

namespace {

// Why the plugin cannot replace or make its cache, with the path that stands in its way.
std::string BlockText(const CacheInput& cache) {
    // HeldOpen and Unknown have no words of their own and fall through to the general refusal at
    // the end.
    switch (cache.access.block) {
        case CacheBlock::NoPath:
            return "the path to " + std::string(PluginFileName) + " is " + std::to_string(PluginFileNameUnits) +
                   " characters or longer, and Windows gives the plugin no name so long: it cannot tell where its "
                   "cache is";
        case CacheBlock::FolderCannotBeMade:
            // cache.blocker is the path ProbeCacheAccess recorded when it found the block: here,
            // the file that stands at scripts or at scripts\config.
            return "a file stands where its folder would be:" + OnItsOwnLine(cache.blocker);
        case CacheBlock::FolderDenied:
            return "Windows does not let your user add files to" + OnItsOwnLine(cache.blocker) +
                   "(its access rights, as under C:\\Program Files)";
        // This case and the next two name no path; the path they concern is the cache's own, which
        // the surrounding text gives.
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
    // Follows the same cases as BlockText. HeldOpen and Unknown get an empty remedy.
    switch (cache.access.block) {
        case CacheBlock::NoPath:
            return "Move the game to a folder with a shorter path.";
        case CacheBlock::FolderCannotBeMade:
            return "Rename or remove that file.";
        case CacheBlock::FolderDenied:
            return "In that folder's Properties, under Security, give your Windows user the right to modify it, or "
                   "move the game out of Program Files, to a folder of your own such as C:\\Games.";
        case CacheBlock::FileIsAFolder:
        // Both name a path already shown by BlockText, so "it" refers back to that path.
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

void ShownNames(const std::vector<std::string>& names, std::string& out) {
    // When there are up to AllListedShown names, all are shown. When there is even one more, only
    // the first FirstListedShown are shown and the rest are counted on one line.
    const std::size_t limit = names.size() <= AllListedShown ? AllListedShown : FirstListedShown;
    for (std::size_t i = 0; i < names.size() && i < limit; ++i) out += "    " + QuotedName(names[i]) + "\n";
    if (names.size() > limit) out += "    ... and " + Number(names.size() - limit) + " more.\n";
}

}  // namespace

// This clause is appended to the lead's menu line. A stale cache that feeds the menu adds nothing
// here, because the menu rows already come from it.
std::string CacheClause(const CheckPlan& next) {
    const std::size_t names = next.cacheNames.size();
    switch (next.plan.cacheFate) {
        case CacheFate::Stale:
            return RowsFrom(next.plan, CandidateSource::Cache) > 0 ? "" : "; the plugin cannot replace its cache (see below)";
        case CacheFate::NoneKept:
            return "; the plugin keeps no cache (see below)";
        case CacheFate::Emptied:
            // An empty cache loses nothing at the next start, so no clause is added.
            if (names > 0) return "; the next start empties the cache of its " + Unbroken(Count(names, "name", "names")) + " (see below)";
            return "";
        default:
            return "";
    }
}

// Adds one paragraph for each cache finding. names and fromCache both come from judged.next, the
// plan for the next start.
void CacheStep(Step step, const CheckInput& input, const CheckJudgement& judged, Steps& steps) {
    const CacheInput& cache = input.game.cache;
    const std::size_t names = judged.next.cacheNames.size();
    const std::size_t fromCache = RowsFrom(judged.next.plan, CandidateSource::Cache);
    switch (step) {
        case Step::CacheStale: {
            // The paragraph is built in order: the path, then the cause, then what follows from it
            // depending on whether the cache gives the menu's rows, then the remedy.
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
        case Step::CacheNoneKept: {
            std::string paragraph = "The plugin keeps no cache: " + BlockText(cache) + ".";
            // What the missing cache costs depends on whether a list was opened this time.
            Then(paragraph, input.game.list.opened ? "The list's peds are in the menu all the same, but at a start that "
                                                "cannot open the list there are none."
                                              : "With no list either, the menu holds only the built-in rows.");
            Then(paragraph, BlockStep(cache));
            steps.Add(paragraph);
            return;
        }
        case Step::CacheEmptied:
            steps.Add("The list gives no add-on peds, so at the next start the plugin empties its cache, which holds " +
                      Count(names, "name", "names") + " now, those of the last list it read: they are lost then. If "
                      "the list is not meant to be empty, mend it before you start the game (see above).");
            return;
        case Step::CacheFeedsMenu:
            steps.Add("The plugin finds no add-on list, so it lists the add-on peds of its cache: those of the last list "
                      "it read. They stay until it reads a list again.");
            return;
        case Step::CacheUnopenable:
            // The words and the remedy come from the same failure that kept the cache from
            // opening.
            steps.Add("The plugin's cache," + OnItsOwnLine(cache.path) + "is " + FailureText(cache.failure, cache.error) +
                      ". " + FailureStep(cache.failure));
            return;
        case Step::CacheDropsNames: {
            const std::size_t n = judged.namesDropped;
            // When n is 1, the wording is "the name ... goes: the ped"; for any other n it is
            // "the" with Count's words, "... go: the peds". Agree chooses between the two
            // phrasings in the same way.
            const std::string dropped = n == 1 ? std::string("the name") : "the " + Count(n, "name", "names");
            steps.Add("At the next start the plugin writes its cache anew, with those of the list's names the game has "
                      "as peds, and " + dropped +
                      " it holds now of an earlier list " + Agree(n, "goes: the ped", "go: the peds") +
                      " it lists whenever it finds no list. If the game has none of the list's peds (not installed, "
                      "say), the cache is left empty. To keep " + Agree(n, "that name", "them") + ", copy" +
                      OnItsOwnLine(cache.path) + "before you start the game.");
            return;
        }
        case Step::EnhancedLock:
            // Enhanced holds the files of its folder while it runs, which no question the check can ask
            // of Windows shows: the game is not running as the check runs.
            steps.Add("The game is the Enhanced edition: while it runs, it holds every file that was in its folder "
                      "when it started, so the plugin can replace its cache only where the game's file fix, "
                      "DirectStorageFix, is installed, as players of script mods on Enhanced are told to. Without "
                      "it the old cache stays as it is, with the names of an earlier list, which come back "
                      "whenever the plugin finds no list.");
            return;
        default:
            return;
    }
}

// The heading always appears. NotChecked stops before the path is shown. The cases that have no
// names to show return early. The cases that hold names fall through to ShownNames.
void CacheSection(const CheckInput& input, const CheckJudgement& judged, std::string& out) {
    out += std::string("\nThe plugin's cache (") + CacheBelowPlugin + " beside " + PluginFileName + "):\n";
    if (judged.cacheSays == CacheSays::NotChecked) {
        out += "  not checked: the check found no game folder.\n";
        return;
    }
    const CacheInput& cache = input.game.cache;
    const CheckPlan& next = judged.next;
    const std::size_t n = next.cacheNames.size();
    const std::string holds = "holds " + Count(n, "name", "names");
    // The line ends in a period when no names follow it and in a colon when ShownNames lists them.
    const char* end = n == 0 ? "." : ":";
    out += "  " + cache.path + "\n";
    // This note comes before the switch, so it is shown whatever the cache says.
    if (cache.readOnlyUnheeded) out += "  read-only, which Wine does not heed: the plugin replaces it all the same.\n";
    switch (judged.cacheSays) {
        case CacheSays::Unopenable:
            out += Wrapped(FailureText(cache.failure, cache.error) + ".", "  ", "  ");
            return;
        case CacheSays::CannotBeMade:
            out += "  not there, and the plugin cannot make it (see above).\n";
            return;
        case CacheSays::NotThereYet:
            out += "  not there yet: the plugin writes it at the next start, from the list it reads.\n";
            return;
        case CacheSays::NotThere:
            out += "  not there: with no list and no cache, the menu holds only the built-in rows.\n";
            return;
        case CacheSays::NeverRead:
            out += Wrapped(holds + ", which the plugin never reads: it cannot tell where its cache is (see above)" + end, "  ", "  ");
            break;
        case CacheSays::WrittenAnew:
            out += Wrapped(holds + ", which the plugin does not use: at the next start it writes the cache anew from the "
                                   "list it reads" + end, "  ", "  ");
            break;
        case CacheSays::Emptied:
            out += Wrapped(holds + ", which the next start replaces with none, as the list gives no names" + end, "  ", "  ");
            break;
        case CacheSays::AsTheListGives:
            out += Wrapped(holds + Agree(n, ", the one the list gives", ", those the list gives") +
                               ": the plugin leaves it as it is" + end,
                           "  ", "  ");
            break;
        case CacheSays::ReadAtStart:
            // The wording splits on the cause: a stale cache the list leaves unused, or a cache
            // that is read because no list is found.
            out += Wrapped(holds + (next.plan.cacheFate == CacheFate::Stale
                                        ? std::string("; the plugin cannot replace it (see above), and as the list gives no "
                                                      "add-on peds, it reads ") + Agree(n, "that name", "them") + " at the next start:"
                                        : std::string(", which the plugin reads at the next start, because it finds no add-on list:")),
                           "  ", "  ");
            // These names are shown as judged records, and the early return keeps ShownNames from
            // listing them a second time.
            RecordsSection(next.cache, out);
            return;
        case CacheSays::Stays:
            out += Wrapped(holds + "; the plugin cannot replace it (see above), so " + Agree(n, "it stays", "they stay") + end,
                           "  ", "  ");
            break;
        // NotChecked has already returned above. It is listed again so the switch names every
        // value.
        case CacheSays::NotChecked:
            return;
    }
    ShownNames(next.cacheNames, out);
}
