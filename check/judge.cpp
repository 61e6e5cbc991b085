/*
 * Builds the CheckJudgement for one run of the check. It judges the main game and each other game
 * found, then plans the next start for the main list. Where they apply, it also plans the Enhanced
 * list and a list the player named. The lists, places and cache are then classed into enums, and
 * j.steps is filled in a fixed order with Findings: a Step, sometimes with an index into
 * input.found or input.game.places. Several helpers read judgement fields that earlier helpers
 * set, so the order of calls in JudgeCheck is part of the logic.
 */
#include "judgement.h"

#include <algorithm>
#include <tuple>

#include "catalogue/addon_scan.h"
#include "catalogue/cache_lines.h"
#include "catalogue/file_names.h"
#include "paths.h"
#include "report_text.h"

namespace {

// A place that opened counts as having no failure, whatever its failure field holds.
OpenFailure FailureWhenLookedAt(const PlaceInput& place) { return place.opened ? OpenFailure::None : place.failure; }

// A place the plugin looked at has a list, or something of its name, that cannot be opened.
bool AnyListUnopenable(const CheckInput& input) {
    // Only places the plugin looks at count, and a failure that MissingOnly classes as plain
    // absence does not make a list unopenable.
    for (const PlaceInput& place : input.game.places) {
        if (place.lookedAt && !MissingOnly(FailureWhenLookedAt(place))) return true;
    }
    return false;
}

// A list at a place the plugin does not look at, having found one before it; npos: none.
std::size_t UnreadList(const CheckInput& input) {
    // Returns the earliest such place, so with several unread lists only the first index is
    // reported.
    for (std::size_t i = 0; i < input.game.places.size(); ++i) {
        if (input.game.places[i].unread.opened) return i;
    }
    return std::string::npos;
}

// The list the player named is this very place's, by its spelling: it was said of it already.
bool NamedHere(const CheckInput& input, const std::string& path) {
    // False whenever the player named no list, so runs without one skip no place.
    return input.listNamed && SameFileName(input.named.path, path);
}

// Guesses whether text is UTF-16: a byte-order mark in either byte order decides at once, and
// otherwise a zero-byte pattern over the first bytes does.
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
    // UTF-16 when exactly one parity is all zeros. For the bytes A, 0, B, 0, evenZero is false and
    // oddZero true, giving true; text with no zeros, or only zeros, gives false.
    return evenZero != oddZero;
}

void JudgePlaces(const CheckInput& input, CheckJudgement& j) {
    // Pushes one entry per place into unreadRecords and nearMisses before the empty-path check, so
    // both vectors stay indexed like input.game.places. firstPlace and firstLegacyPlace consider
    // only places with a path.
    for (std::size_t i = 0; i < input.game.places.size(); ++i) {
        const PlaceInput& place = input.game.places[i];
        j.unreadRecords.push_back(place.unread.opened ? ScanAddonRecords(place.unread.text).size() : 0);
        std::vector<std::string> nearMisses;
        for (const std::string& name : place.nearMisses) {
            // A near miss that is the very file the player named is left out.
            if (!NamedHere(input, FolderPart(place.path) + "\\" + name)) nearMisses.push_back(name);
        }
        j.nearMisses.push_back(nearMisses);
        if (place.path.empty()) continue;
        if (j.firstPlace == std::string::npos) j.firstPlace = i;
        if (j.firstLegacyPlace == std::string::npos && place.userFolder == GameEdition::Legacy) j.firstLegacyPlace = i;
    }
}

ListRead WhichList(const CheckInput& input, CheckJudgement& j) {
    // Precedence: no main list at all, then the named list being the plugin's own or holding it,
    // then whether a second readable list exists. otherList is set only in that last case.
    if (!input.game.list.opened) return AnyListUnopenable(input) ? ListRead::NoneOpenable : ListRead::NoneFound;
    if (input.namedIsPluginList) return ListRead::NamedItself;
    if (input.namedHoldsPluginList) return ListRead::NamedCopy;
    j.otherList = UnreadList(input);
    return j.otherList != std::string::npos ? ListRead::FirstOfTwo : ListRead::Plugins;
}

NamedMove WhereNamedGoes(const CheckInput& input, const CheckJudgement& j) {
    // Relies on firstPlace from JudgePlaces, so with no place known there is nowhere to send the
    // named list. A named list already in the first place's folder only needs a new name.
    // Otherwise, what sits at the first place decides whether the move lands over the plugin's
    // list, over an unopenable file, or on nothing.
    if (j.firstPlace == std::string::npos) return NamedMove::NoPlace;
    const PlaceInput& first = input.game.places[j.firstPlace];
    if (SameFileName(FolderPart(input.named.path), FolderPart(first.path))) return NamedMove::Rename;
    if (input.game.list.opened && input.game.list.path == first.path) return NamedMove::MoveOverPlugins;
    if (first.lookedAt && !MissingOnly(first.failure)) return NamedMove::MoveOverFile;
    return NamedMove::Move;
}

CacheSays WhatOfTheCache(const CheckInput& input, const CheckJudgement& j) {
    const CacheInput& cache = input.game.cache;
    const CacheFate fate = j.next.plan.cacheFate;
    // cacheKnown mirrors whether a game folder was found, so without one the cache is reported as
    // not checked.
    if (!j.cacheKnown) return CacheSays::NotChecked;
    if (!cache.opened) {
        if (!MissingOnly(cache.failure)) return CacheSays::Unopenable;
        if (fate == CacheFate::NoneKept) return CacheSays::CannotBeMade;
        // A missing cache that will be kept is NotThereYet when a list exists to fill it, and
        // NotThere otherwise.
        return input.game.list.opened ? CacheSays::NotThereYet : CacheSays::NotThere;
    }
    if (fate == CacheFate::NoneKept) return CacheSays::NeverRead;
    if (fate == CacheFate::Written) return CacheSays::WrittenAnew;
    if (fate == CacheFate::Emptied) return CacheSays::Emptied;
    if (input.game.list.opened && fate == CacheFate::LeftAlone) return CacheSays::AsTheListGives;
    // Reached by an opened cache whose fate is none of those above and that was not left alone
    // beside an opened list; cacheFeedsMenu splits these.
    return j.cacheFeedsMenu ? CacheSays::ReadAtStart : CacheSays::Stays;
}

void NamedListSteps(const CheckInput& input, CheckJudgement& j) {
    // Exactly one named-list step per run, in the same precedence WhichList uses. Only a named
    // list that is neither the plugin's own nor a copy gets its records listed, as Records with
    // index 1, where JudgeCheck gives the game's list 0.
    if (!input.named.opened) {
        j.steps.push_back({Step::NamedUnopened});
    } else if (input.namedIsPluginList) {
        j.steps.push_back({Step::NamedIsPluginList});
    } else if (input.namedHoldsPluginList) {
        j.steps.push_back({Step::NamedIsCopy});
    } else {
        j.steps.push_back({Step::NamedElsewhere});
        j.steps.push_back({Step::Records, 1});
    }
}

void PlaceSteps(const CheckInput& input, CheckJudgement& j) {
    // Three passes. The first covers unopenable places the plugin looks at, skipping the one the
    // player named. The second covers a second readable list, only when the main one opened. The
    // third covers near-miss names, only when no list opened.
    for (std::size_t i = 0; i < input.game.places.size(); ++i) {
        const PlaceInput& place = input.game.places[i];
        if (!place.lookedAt || NamedHere(input, place.path)) continue;
        const OpenFailure failure = FailureWhenLookedAt(place);
        // failure != None is tested apart from MissingOnly, so an opened place never yields a
        // step.
        if (failure != OpenFailure::None && !MissingOnly(failure)) j.steps.push_back({Step::PlaceUnopenable, i});
    }
    const std::size_t other = UnreadList(input);
    if (input.game.list.opened && other != std::string::npos && !NamedHere(input, input.game.places[other].path)) {
        j.steps.push_back({Step::SecondList, other});
    }
    if (input.game.list.opened) return;
    for (std::size_t i = 0; i < input.game.places.size(); ++i) {
        if (!j.nearMisses[i].empty()) j.steps.push_back({Step::NearMisses, i});
    }
}

void CacheSteps(const CheckInput& input, CheckJudgement& j) {
    // At most one cache step, the first match in this chain; once the list opened, only Stale,
    // NoneKept or an opened Emptied cache with names adds one.
    if (!j.cacheKnown) return;
    const CacheInput& cache = input.game.cache;
    const CacheFate fate = j.next.plan.cacheFate;
    if (fate == CacheFate::Stale) {
        j.steps.push_back({Step::CacheStale});
    } else if (fate == CacheFate::NoneKept) {
        j.steps.push_back({Step::CacheNoneKept});
    } else if (fate == CacheFate::Emptied && cache.opened && !j.next.cacheNames.empty()) {
        j.steps.push_back({Step::CacheEmptied});
    } else if (input.game.list.opened) {
        return;
    } else if (cache.opened) {
        j.steps.push_back({Step::CacheFeedsMenu});
    } else if (!MissingOnly(cache.failure)) {
        j.steps.push_back({Step::CacheUnopenable});
    } else if (!input.listNamed && !AnyListUnopenable(input)) {
        j.steps.push_back({Step::NoListNoCache});
    }
}


// The install's steps: each piece missing or below the game folder, then the hook's log.
void InstallSteps(const GameInput& game, const CheckJudgement& j, std::vector<Finding>& steps) {
    if (game.folder.empty()) return;
    const struct {
        const PieceInput& piece;
        Step install;
        Step moveUp;
    } pieces[] = {{game.loader, Step::InstallLoader, Step::MoveLoaderUp},
                  {game.hook, Step::InstallHook, Step::MoveHookUp},
                  {game.plugin, Step::InstallPlugin, Step::MovePluginUp}};
    for (const auto& each : pieces) {
        // Every piece not beside the executable gets a step, unlike BlockerOf, which stops at the
        // first. An empty subfolder means install, and a found one means move up.
        if (!each.piece.beside) steps.push_back({each.piece.subfolder.empty() ? each.install : each.moveUp});
    }
    // Both hook blockers share one step, which InstallStep words by which of the two it is.
    if (j.blocker == Blocker::HookStopped || j.blocker == Blocker::HookOlder) steps.push_back({Step::NewerHook});
}

// Names the cache holds now that the new one will not: an earlier list's, lost at the next start.
std::size_t NamesDropped(const CheckPlan& next) {
    // Only a rewritten cache can drop names; e.g. names a, b, c now and new text parsing to a, c
    // count 1.
    if (next.plan.cacheFate != CacheFate::Written) return 0;
    const std::vector<std::string> kept = ParseCacheLines(next.plan.cacheText);
    std::size_t dropped = 0;
    for (const std::string& name : next.cacheNames) {
        dropped += std::find(kept.begin(), kept.end(), name) == kept.end();
    }
    return dropped;
}

}  // namespace

// The order of calls carries data. JudgePrefix must come before the WrongPrefix step. JudgePlaces
// must come before WhereNamedGoes and PlaceSteps, which read firstPlace and nearMisses. cacheKnown
// and cacheFeedsMenu must be set before WhatOfTheCache.
CheckJudgement JudgeCheck(const CheckInput& input) {
    CheckJudgement j;
    const GameInput& game = input.game;
    j.cacheKnown = !game.folder.empty();
    GameJudgement judged = JudgeGame(game, game.list.opened ? &game.list : nullptr);
    j.next = judged.next;
    j.blocker = judged.blocker;
    j.log = judged.log;
    // j.found stays parallel to input.found, each game judged with its own list when that list
    // opened.
    for (const GameInput& other : input.found) j.found.push_back(JudgeGame(other, other.list.opened ? &other.list : nullptr));
    // With both executables present, the Enhanced list gets its own plan beside the main one.
    if (game.legacyExecutable && game.enhancedExecutable) {
        j.enhanced = PlanNextStart(game, game.enhancedList.opened ? &game.enhancedList : nullptr);
    }
    JudgePrefix(input, j);
    // Only a named list that opened and is neither the plugin's list nor a copy of it is planned
    // on its own.
    j.namedElsewhere = input.listNamed && input.named.opened && !input.namedIsPluginList && !input.namedHoldsPluginList;
    if (j.namedElsewhere) j.named = PlanNextStart(game, &input.named);
    const CataloguePlan& plan = j.next.plan;
    // The cache feeds the menu when the plugin reads it and it is stale, or when it is left alone
    // with no list beside it. Only then is its left-out count added to the list's.
    j.cacheFeedsMenu = plan.cacheRead && (plan.cacheFate == CacheFate::Stale ||
                                          (!input.game.list.opened && plan.cacheFate == CacheFate::LeftAlone));
    j.leftOut = j.next.list.leftOut + (j.cacheFeedsMenu ? j.next.cache.leftOut : 0);
    j.listUtf16 = input.game.list.opened && IsUtf16(input.game.list.text);
    j.namedUtf16 = j.namedElsewhere && IsUtf16(input.named.text);
    JudgePlaces(input, j);
    j.reads = WhichList(input, j);
    if (input.listNamed) {
        j.namedMove = WhereNamedGoes(input, j);
        const std::string& name = input.named.fileName;
        j.namedOtherName = !SameFileName(name, AddonListFileName);
        // The size test needs more than four characters, so a name that is exactly ".txt" does not
        // count.
        j.namedTxt = j.namedOtherName && name.size() > 4 && SameFileName(name.substr(name.size() - 4), ".txt");
    }
    j.cacheSays = WhatOfTheCache(input, j);
    j.namesDropped = NamesDropped(j.next);
    // The script hook writes its log as the game starts: a list written since is not in a menu built then.
    const WriteTime& list = game.list.written;
    const WriteTime& started = game.log.written;
    // Compared as a tuple down to the minute; e.g. a list written two minutes after the log on the
    // same day counts as later. A list written within the same minute does not, and any blocker
    // suppresses the step.
    j.listChanged = j.blocker == Blocker::None && game.list.opened && list.known && started.known &&
                    std::make_tuple(list.year, list.month, list.day, list.hour, list.minute) >
                        std::make_tuple(started.year, started.month, started.day, started.hour, started.minute);

    // What to do, in the order a player does it: where the check is to run, the install, then the
    // lists and the cache.
    if (input.noGameThere && game.folder.empty()) j.steps.push_back({Step::NoGameHere});
    // One CopyCheckThere per found game, carrying its index into input.found.
    for (std::size_t i = 0; i < input.found.size(); ++i) j.steps.push_back({Step::CopyCheckThere, i});
    if (j.wrongPrefix) j.steps.push_back({Step::WrongPrefix});
    InstallSteps(game, j, j.steps);
    if (j.listChanged) j.steps.push_back({Step::ListChanged});
    for (std::size_t i = 0; i < input.missing.size(); ++i) j.steps.push_back({Step::MissingArgument, i});
    if (input.listNamed) NamedListSteps(input, j);
    if (game.legacyExecutable && game.enhancedExecutable) j.steps.push_back({Step::BothExecutables});
    PlaceSteps(input, j);
    if (input.game.list.opened) j.steps.push_back({Step::Records, 0});
    CacheSteps(input, j);
    if (j.namesDropped > 0) j.steps.push_back({Step::CacheDropsNames});
    // The running game holds only a cache that was there at its start, and only a replacement of it matters.
    if (game.edition == GameEdition::Enhanced && game.cache.opened &&
        (plan.cacheFate == CacheFate::Written || plan.cacheFate == CacheFate::Emptied)) {
        j.steps.push_back({Step::EnhancedLock});
    }
    // NotInstalled is added whenever the plan lists anything from the list or the cache.
    if (j.next.list.listed + j.next.cache.listed > 0) j.steps.push_back({Step::NotInstalled});
    return j;
}
