/*
 * Turns each finding of the judging into one paragraph of "What to do". WordStep switches on the
 * finding's step: it words the list and place steps here and hands record, install and cache steps
 * to RecordSteps, InstallStep and CacheStep. Each paragraph is built from sentences joined with
 * Then, with each path set on a line of its own by OnItsOwnLine. Steps::Add takes the paragraph
 * once it is complete. The finding's at field is an index whose meaning depends on the step: it
 * points into the missing arguments or into the game's places, or it chooses which list's records
 * are worded. Places are counted from one in the text, to match the numbered places listed below
 * the steps.
 */
#include "step_words.h"

#include "cache_words.h"
#include "install_words.h"
#include "catalogue/file_names.h"
#include "record_words.h"

namespace {

// The report numbers places from one, so index 0 is written as place 1.
std::size_t PlaceNumber(std::size_t place) { return place + 1; }

// Gives the index of the first place whose list was opened, the list the plugin reads. When no
// place was opened it falls back to 0, which is worded as place 1.
std::size_t OpenedPlace(const CheckInput& input) {
    for (std::size_t i = 0; i < input.game.places.size(); ++i) {
        if (input.game.places[i].opened) return i;
    }
    return 0;
}

// Words the step for a list the player named that is not the plugin's. It first says what the
// plugin reads instead. Then, by judged.namedMove, it reports no place at all, a rename, or a move
// into the first place. Last, it says what the menu would hold if the named list were read from
// there.
void NamedElsewhere(const CheckInput& input, const CheckJudgement& judged, Steps& steps) {
    std::string paragraph = "The list you named is not the one the plugin reads: ";
    paragraph += input.game.list.opened ? "the plugin reads" + OnItsOwnLine(input.game.list.path)
                                   : std::string("the plugin finds no list where it looks.");
    if (judged.namedMove == NamedMove::NoPlace) {
        Then(paragraph, "The plugin has no place to look for a list at all (see below).");
    } else {
        // firstPlace indexes places only in this branch, where namedMove is not NoPlace; it is the
        // place the named list should go.
        const PlaceInput& first = input.game.places[judged.firstPlace];
        Then(paragraph, std::string("It reads only a file called ") + AddonListFileName + ", in the places below.");
        if (judged.namedMove == NamedMove::Rename) {
            Then(paragraph, std::string("To use this one, rename it to ") + AddonListFileName + ".");
        } else {
            const bool otherName = judged.namedOtherName;
            // OnItsOwnLine ends the path with a line feed, so the words appended next start the
            // following line. With otherName they follow "(named ...)" on that line instead.
            Then(paragraph, "To use this one, move it to" + OnItsOwnLine(first.path) +
                                (otherName ? std::string("(named ") + AddonListFileName + ")" : std::string()));
            // These tails are appended directly rather than with Then: after the path's line feed
            // no blank is wanted, and after "(named ...)" a comma joins the clause. For example,
            // no other name with MoveOverFile gives the path's line, then "in place of the file
            // there."
            const char* comma = otherName ? ", " : "";
            if (judged.namedMove == NamedMove::MoveOverPlugins) {
                paragraph += std::string(comma) + "in place of the list the plugin reads now.";
            } else if (judged.namedMove == NamedMove::MoveOverFile) {
                paragraph += std::string(comma) + "in place of the file there.";
            } else {
                // A plain move without another name leaves the paragraph ending in the path's line
                // feed, and Then below adds no blank after it.
                paragraph += otherName ? "." : "";
            }
        }
    }
    if (judged.namedTxt) {
        Then(paragraph, "Its name ends in .txt, which Windows may hide: in Explorer, View, turn on File name extensions.");
    }
    // judged.named is the plan of a start that reads the named list, so this counts that list's
    // records and the menu rows it would give.
    Then(paragraph, "From there the plugin would read " + Count(judged.named.list.records.size(), "record", "records") +
                        ": your menu would have " + MenuRows(judged.named, "that list") + ".");
    steps.Add(paragraph);
}

// Words the step when there is neither a list nor a cache, and tells where the mod keeps its list.
// With no place found it points to the Documents folder. When the first place is the legacy one it
// gives that one place. Otherwise it gives both places, the inferred Enhanced one first.
void NoListNoCache(const CheckInput& input, const CheckJudgement& judged, Steps& steps) {
    std::string paragraph = "No add-on list where the plugin looks, and no cache: the menu holds only the built-in rows.";
    // npos means the plugin has no place to look, and the sentence puts that down to the Documents
    // folder it cannot find.
    if (judged.firstPlace == std::string::npos) {
        Then(paragraph, "The add-on peds mod keeps its list in your Documents folder, which the plugin cannot find "
                        "(see below).");
    } else if (judged.firstPlace == judged.firstLegacyPlace) {
        Then(paragraph, "The add-on peds mod keeps its list at" + OnItsOwnLine(input.game.places[judged.firstPlace].path) +
                            "once it has added a ped; if yours is elsewhere, move it there.");
    } else {
        // Where the mod writes on Enhanced is nowhere documented: both, the inferred place first.
        Then(paragraph, "On Enhanced the add-on peds mod would keep its list in the game's own user folder, at" +
                            OnItsOwnLine(input.game.places[judged.firstPlace].path) +
                            "as the name it gives the list, user:/UserMods/ap_m.xml, points there (no guide "
                            "says so), or where the players' guides put it, at" +
                            OnItsOwnLine(input.game.places[judged.firstLegacyPlace].path) +
                            "once it has added a ped; if yours is elsewhere, move it to either.");
    }
    steps.Add(paragraph);
}

}  // namespace

// Each case either words its step or delegates it, then returns. Every paragraph is appended to
// steps, so the steps appear in the order the findings are passed in.
void WordStep(const Finding& finding, const CheckInput& input, const CheckJudgement& judged, Steps& steps) {
    const ListText& named = input.named;
    switch (finding.step) {
        // For MissingArgument, finding.at indexes input.missing, the arguments that name no file
        // or folder.
        case Step::MissingArgument:
            steps.Add("There is no file or folder" + OnItsOwnLine("\"" + input.missing[finding.at] + "\"") +
                      "Check its name, or drop the file or folder onto the check instead.");
            return;
        case Step::NamedUnopened:
            // When MissingOnly holds for the failure, the advice is to check the name. Otherwise
            // FailureStep gives the remedy for that kind of failure.
            steps.Add("The list you named," + OnItsOwnLine(named.path) + "is " + FailureText(named.failure, named.error) +
                      ". " +
                      (MissingOnly(named.failure) ? "Check its name, or drop the file onto the check." : FailureStep(named.failure)));
            return;
        case Step::NamedIsPluginList:
            steps.Add("The list you named is the one the plugin reads.");
            return;
        case Step::NamedIsCopy:
            steps.Add("The list you named holds the same bytes as the one the plugin reads: it is a copy of that list, "
                      "and what this report says of that list holds for yours.");
            return;
        case Step::NamedElsewhere:
            NamedElsewhere(input, judged, steps);
            return;
        case Step::Records:
            // finding.at chooses the list: 0 means the one the plugin reads, and any other value
            // means the named list. The first is called "the list the plugin reads" only when a
            // named list lies elsewhere, so the two can be told apart.
            if (finding.at == 0) {
                RecordSteps(input.game.list, judged.next.list, judged.listUtf16,
                            judged.namedElsewhere ? "the list the plugin reads" : "the list", steps);
            } else {
                RecordSteps(named, judged.named.list, judged.namedUtf16, "the list you named", steps);
            }
            return;
        case Step::BothExecutables: {
            std::string paragraph = std::string("The game folder holds both ") + LegacyExecutable + " and " +
                                    EnhancedExecutable + ", so the check cannot tell which edition you start: " +
                                    "the plugin tells it by the one that runs, and looks for the list in that edition's "
                                    "places. Below are Legacy's; started as " + EnhancedExecutable +
                                    ", it looks first in the Enhanced edition's folder, " +
                                    Unbroken(std::string(EnhancedUserFolder) + "\\UserMods") + " in your Documents folder, and ";
            // The sentence above ends on "and ", so this clause completes it. It gives either the
            // Enhanced list's path and the menu a start as Enhanced would give, or the fact that
            // no list is found there.
            paragraph += input.game.enhancedList.opened ? "reads" + OnItsOwnLine(input.game.enhancedList.path) +
                                                              "instead: your menu then has " +
                                                              MenuRows(judged.enhanced, "that list") + "."
                                                        : std::string("finds no list there either.");
            steps.Add(paragraph);
            return;
        }
        case Step::PlaceUnopenable: {
            const PlaceInput& place = input.game.places[finding.at];
            steps.Add("The list at " + std::to_string(PlaceNumber(finding.at)) + " below is " +
                      FailureText(place.failure, place.error) + ". " + FailureStep(place.failure));
            return;
        }
        case Step::SecondList: {
            // The list actually read is at the first opened place, and the sentence names its
            // number twice.
            const std::string read = std::to_string(PlaceNumber(OpenedPlace(input)));
            steps.Add("There is a second add-on list, at " + std::to_string(PlaceNumber(finding.at)) + " below, with " +
                      Count(judged.unreadRecords[finding.at], "record", "records") +
                      ": the plugin reads only the first list it finds, the one at " + read +
                      ", and never looks at this one. If the peds you miss are in this list, move it over the one "
                      "at " + read + ", or let the add-on peds mod write its list there (as its readme says).");
            return;
        }
        case Step::NearMisses: {
            const std::vector<std::string>& names = judged.nearMisses[finding.at];
            // Agree below counts the names shown plus those left out: one name and none more gives
            // "that", and two or more give "one of them".
            const std::size_t more = input.game.places[finding.at].moreNearMisses;
            steps.Add("There is no " + std::string(AddonListFileName) + " at " + std::to_string(PlaceNumber(finding.at)) +
                      " below, but its folder holds " + NearMissNames(names, more) + ": if " +
                      Agree(names.size() + more, "that", "one of them") + " is the list, rename it to " +
                      AddonListFileName +
                      ". (Windows may hide a name's ending, such as .txt: in Explorer, View, turn on File name extensions.)");
            return;
        }
        case Step::NoListNoCache:
            NoListNoCache(input, judged, steps);
            return;
        case Step::NotInstalled:
            steps.Add("The plugin builds its menu once, when the game starts (or when the script hook reloads its "
                      "scripts): a list changed while the game runs shows only after that. A ped that will be listed "
                      "but is not in your menu then is one the game does not have installed, or a model that is no ped "
                      "(a vehicle or a prop, which the plugin leaves out): install its files as the add-on peds mod "
                      "says.");
            return;
        case Step::NoGameHere:
        case Step::CopyCheckThere:
        case Step::InstallLoader:
        case Step::MoveLoaderUp:
        case Step::InstallHook:
        case Step::MoveHookUp:
        case Step::InstallPlugin:
        case Step::MovePluginUp:
        case Step::NewerHook:
        case Step::WrongPrefix:
        case Step::ListChanged:
            // These steps are worded by InstallStep, which takes the whole finding.
            InstallStep(finding, input, judged, steps);
            return;
        case Step::CacheStale:
        case Step::CacheNoneKept:
        case Step::CacheEmptied:
        case Step::CacheFeedsMenu:
        case Step::CacheUnopenable:
        case Step::CacheDropsNames:
        case Step::EnhancedLock:
            // Cache steps are worded by CacheStep, which takes only the step.
            CacheStep(finding.step, input, judged, steps);
            return;
    }
}
