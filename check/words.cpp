/*
 * Wording helpers shared by the report's steps. Then joins sentences with a blank, and
 * OnItsOwnLine inserts a path whose trailing line feed tells Then to add none. FailureText and
 * FailureStep turn an OpenFailure into a description and a remedy. MenuRows sums a plan's rows by
 * source into one phrase.
 */
#include "words.h"

// Puts a line feed and four spaces of indent before the path and a line feed after it, so the next
// sentence added by Then follows with no blank.
std::string OnItsOwnLine(const std::string& path) { return "\n    " + Unbroken(path) + "\n"; }

void Then(std::string& paragraph, const std::string& sentence) {
    if (!paragraph.empty() && paragraph.back() != '\n') paragraph += " ";
    paragraph += sentence;
}

// For example, n 3 with which "the list" and the verbs "has" and "have" gives "3 records of the
// list have".
std::string SomeRecords(std::size_t n, const std::string& which, const char* verbOne, const char* verbMany) {
    return Count(n, "record", "records") + " of " + which + " " + Agree(n, verbOne, verbMany);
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
    // Other, and any value not listed above, ends here with Windows' error number. For example,
    // error 123 gives "there, but it cannot be opened (Windows error 123)".
    return "there, but it cannot be opened (Windows error " + std::to_string(error) + ")";
}

std::string FailureStep(OpenFailure failure) {
    switch (failure) {
        case OpenFailure::InUse:
            return "Close that program (an editor, perhaps) before you start the game: the plugin cannot read "
                   "the file while another program holds it.";
        case OpenFailure::AccessDenied:
            return "In the file's Properties, under Security, give your Windows user the right to read it, or "
                   "let the add-on peds mod write it again (as its readme says).";
        case OpenFailure::IsAFolder:
            return "Rename or remove that folder, and let the add-on peds mod write its list again (as its readme says).";
        // NotFound, FolderMissing, Other and None all get the general advice to try again or have
        // the mod write the list again.
        default:
            return "Try again; if it stays so, let the add-on peds mod write the list again (as its readme says).";
    }
}

namespace {

// "3 add-on peds from the list (if the game has those models installed, and they are peds)"
std::string AddonPeds(std::size_t n, const std::string& whence) {
    return Count(n, "add-on ped", "add-on peds") + whence + " (if the game has " +
           Agree(n, "that model installed, and it is a ped", "those models installed, and they are peds") + ")";
}

}  // namespace

std::string MenuRows(const CheckPlan& next, const char* list) {
    const std::size_t rows = next.rows.size();
    const std::size_t fromList = RowsFrom(next.plan, CandidateSource::List);
    const std::size_t fromCache = RowsFrom(next.plan, CandidateSource::Cache);
    // Rows from neither the list nor the cache are the built-in ones. The subtraction is unsigned,
    // so rows from the list and the cache together must not exceed all rows. For example, 11 rows
    // with 2 from the list and 1 from the cache leave 8 built in.
    const std::size_t builtIn = rows - fromList - fromCache;
    const std::string text = Count(rows, "row", "rows") + ", " + Number(builtIn) + " built in and ";
    const std::string cache = next.plan.cacheFate == CacheFate::Stale
                                  ? "its old cache, which the plugin cannot replace"
                                  : "the cache";
    // With both sources there is one total, split after it, as in "3 add-on peds, 2 from the list
    // and 1 from the cache (if ...)".
    if (fromList > 0 && fromCache > 0) {
        return text + AddonPeds(fromList + fromCache, ", " + Number(fromList) + " from " + list + " and " +
                                                          Number(fromCache) + " from " + cache);
    }
    if (fromList > 0) return text + AddonPeds(fromList, std::string(" from ") + list);
    if (fromCache > 0) return text + AddonPeds(fromCache, " from " + cache);
    return text + "no add-on peds";
}

std::string NearMissNames(const std::vector<std::string>& names, std::size_t more) {
    std::string text;
    // Each name is quoted and cut by QuotedName, the names are joined with commas, and the count
    // left out follows. For example, two names with more 2 gives "a", "b" and 2 more.
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + QuotedName(name);
    if (more > 0) text += " and " + Number(more) + " more";
    return text;
}
