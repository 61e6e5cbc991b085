/*
 * Checks the simulated world against what a scenario expects. Most checks build an expected text
 * and a found text and pass both to Fail when they differ; ExpectActiveHash also checks for stray
 * writes, and some checks call Unusable when the scenario cannot be checked at all. The feed,
 * sound and game-event checks consume their logs: Since reads the entries past a cursor kept on
 * the Runner and moves that cursor to the end, so each such expectation sees only what arrived
 * after the previous one of its kind. Player and companion checks read peds from sim::TheWorld(),
 * with companions found through the handles the transcript recorded. Menu checks parse the last
 * frame's draws through ReadMenu, and file checks resolve paths through the Runner.
 */
#include "scenario_expect.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>

#include "files.h"
#include "menu_reader.h"
#include "scenario_frames.h"
#include "scenario_runner.h"
#include "scenario_tokens.h"
#include "sim/world.h"

namespace host {
namespace {

void ExpectVoice(const Runner& r, const sim::Ped& ped, const std::string& who, const PedLooks& looks) {
    // Zero voice calls reads as "no voice" whatever ped.voice holds.
    std::string found = ped.voiceCalls == 0 ? std::string("no voice") : "voice " + ped.voice;
    // This runs before the looks.voice early return, so a voice the game lacks fails every ped
    // checked, even when no voice was asked for.
    if (ped.unknownVoice) Fail(r, who + " with a voice the game has", found + ", which the game does not have");
    if (!looks.voice) return;
    // The call count is shown only past one, so a voice set twice fails even a matching name: two
    // calls with voice V read "voice V (2 voice calls)" against "voice V".
    if (ped.voiceCalls > 1) found += " (" + std::to_string(ped.voiceCalls) + " voice calls)";
    std::string expected = looks.voiceName.empty() ? std::string("no voice") : "voice " + looks.voiceName;
    if (found != expected) Fail(r, who + " with " + expected, found);
}

void ExpectFace(const Runner& r, const sim::Ped& ped, const std::string& who, const PedLooks& looks) {
    const std::string found = ped.headBlendCalls == 0 ? std::string("no head blend") : "a " + ped.Face() + " face";
    // Like the unknown-voice check, this comes before the looks.face early return and so applies
    // to every ped checked.
    if (ped.WrongFace()) Fail(r, who + " with a face of " + (ped.male ? "his" : "her") + " own sex", found);
    if (looks.face.empty()) return;
    // "none" stands for no head blend; any other word W becomes "a W face", compared with the
    // ped's Face() text in the same form.
    const std::string expected = looks.face == "none" ? std::string("no head blend") : "a " + looks.face + " face";
    if (found != expected) Fail(r, who + " with " + expected, found);
}

// Drops handles that no longer resolve and peds that are gone or dead, and keeps the transcript's
// order, so both companion checks compare against the live companions in the order they were
// recorded.
std::vector<const sim::Ped*> LiveCompanions(const Runner& r) {
    std::vector<const sim::Ped*> out;
    for (std::int32_t handle : r.transcript.companions) {
        const sim::Ped* ped = sim::TheWorld().FindPed(handle);
        if (ped != nullptr && ped->exists && !ped->dead) out.push_back(ped);
    }
    return out;
}

// The texts of the items logged since the previous expectation of them, which these become.
template <typename Item>
std::vector<std::string> Since(const std::vector<Item>& items, std::size_t& checked, std::string Item::*text) {
    std::vector<std::string> found;
    for (std::size_t i = checked; i < items.size(); ++i) found.push_back(items[i].*text);
    // The cursor moves even when the caller then fails. With 5 items and checked at 3, found holds
    // items 3 and 4 and checked becomes 5.
    checked = items.size();
    return found;
}

}  // namespace

void ExpectFeed(Runner& r, const std::vector<std::string>& expected) {
    // Whole ordered lists are compared, so an extra, missing or reordered notification fails.
    const std::vector<std::string> found = Since(sim::TheWorld().feed, r.feedChecked, &sim::FeedPost::text);
    if (found != expected) Fail(r, "feed " + Join(expected, true, "empty"), Join(found, true, "no notification"));
}

void ExpectSounds(Runner& r, const std::vector<std::string>& expected) {
    // Same consume-and-compare as the feed, over the names of the sounds played.
    const std::vector<std::string> found = Since(sim::TheWorld().sounds, r.soundsChecked, &sim::SoundPlay::name);
    if (found != expected) Fail(r, "sounds " + Join(expected, false, "none"), Join(found, false, "no sound"));
}

void ExpectGameEvents(Runner& r, const std::vector<std::string>& expected) {
    // Same again over the world's game events, each cursor kept separately on the Runner.
    const std::vector<std::string> found = Since(sim::TheWorld().gameEvents, r.gameEventsChecked, &sim::GameEvent::what);
    if (found != expected) Fail(r, "the game to do " + Join(expected, true, "nothing"), Join(found, true, "nothing"));
}

void ExpectPlayer(const Runner& r, const std::string& model, const PedLooks& looks) {
    sim::Ped& player = sim::TheWorld().Player();
    // The model is compared by the hash of its name; the found side is named back through
    // ModelName.
    if (player.model != sim::HashKey(model)) Fail(r, "player model " + model, ModelName(player.model));
    ExpectVoice(r, player, "the player", looks);
    ExpectFace(r, player, "the player", looks);
}

void ExpectWeapons(const Runner& r, const Arms& expected) {
    const sim::Ped& player = sim::TheWorld().Player();
    std::set<std::uint32_t> weapons;
    bool holds = true;
    std::string wanted;
    // A negative round count leaves that weapon's rounds unchecked, but the weapon must still be
    // held. The wanted text grows as it goes, e.g. "W1 12, W2" for rounds 12 and -1.
    for (const auto& weapon : expected.weapons) {
        weapons.insert(weapon.first);
        wanted += (wanted.empty() ? "" : ", ") + sim::WeaponWord(weapon.first);
        if (weapon.second < 0) continue;
        wanted += " " + std::to_string(weapon.second);
        holds = holds && player.AmmoOf(weapon.first) == weapon.second;
    }
    if (wanted.empty()) wanted = "no weapons";
    // Set equality: the player must hold exactly these weapons and no others.
    holds = holds && weapons == player.weapons;
    // inHand 0 leaves the hand unchecked; sim::Unarmed expects an empty hand.
    if (expected.inHand != 0) {
        wanted += expected.inHand == sim::Unarmed ? "; nothing in hand" : "; " + sim::WeaponWord(expected.inHand) + " in hand";
        holds = holds && player.weaponInHand == expected.inHand;
    }
    // A negative armour is not checked.
    if (expected.armour >= 0) {
        wanted += "; armour " + std::to_string(expected.armour);
        holds = holds && player.armour == expected.armour;
    }
    // Every condition folds into holds, so one failure reports the whole wanted carry against the
    // player's Carried().
    if (!holds) Fail(r, "the player carrying " + wanted, player.Carried());
}

void ExpectFitted(const Runner& r, const Fitting& expected) {
    const sim::Ped& player = sim::TheWorld().Player();
    const std::uint32_t weapon = expected.weapon;
    // What the player would carry of the weapon, described as the player's own.
    sim::Ped wanted;
    wanted.Arm(weapon, -1);
    for (const auto& part : expected.parts) {
        wanted.FitPart(weapon, part.first);
        // Only colours given as non-negative are recorded, and only recorded colours are checked
        // in the loop below.
        if (part.second >= 0) wanted.camoColours[{weapon, part.first}] = part.second;
    }
    // An unnamed tint means 0, matching the player side, which reads a missing tint as 0.
    wanted.tints[weapon] = expected.tint >= 0 ? expected.tint : 0;
    // Rounds go under the ammo key RoundsInUse gives for the weapon, so Carried() shows them;
    // negative rounds are left out and not checked.
    if (expected.rounds >= 0) wanted.ammo[wanted.RoundsInUse(weapon)] = expected.rounds;

    const auto tint = player.tints.find(weapon);
    // player.components.at(weapon) is reached only when the player holds the weapon, since &&
    // stops at the failed count.
    bool holds = player.weapons.count(weapon) != 0 && player.components.at(weapon) == wanted.components.at(weapon) &&
                 (tint != player.tints.end() ? tint->second : 0) == wanted.tints.at(weapon) &&
                 (expected.rounds < 0 || player.AmmoOf(weapon) == expected.rounds);
    // Colours the player has beyond those wanted are not looked at here.
    for (const auto& colour : wanted.camoColours) {
        const auto found = player.camoColours.find(colour.first);
        holds = holds && found != player.camoColours.end() && found->second == colour.second;
    }
    if (!holds) Fail(r, "the player carrying " + wanted.Carried(), player.Carried());
}

void ExpectRounds(const Runner& r, const std::vector<std::pair<std::string, int>>& expected) {
    const sim::Ped& player = sim::TheWorld().Player();
    std::string wanted, found;
    for (const auto& count : expected) {
        // An ammo type the player has no entry for counts as 0, so expecting "AMMO_X 0" passes
        // with no entry. Both texts are built in the same order and compared as strings.
        auto held = player.ammo.find(sim::HashKey(count.first));
        wanted += (wanted.empty() ? "" : ", ") + count.first + " " + std::to_string(count.second);
        found += (found.empty() ? "" : ", ") + count.first + " " + std::to_string(held != player.ammo.end() ? held->second : 0);
    }
    if (found != wanted) Fail(r, "the player's rounds " + wanted, found);
}

void ExpectHealth(const Runner& r, int health, int maxHealth) {
    const sim::Ped& player = sim::TheWorld().Player();
    // Compared as text, e.g. "150/200" against the player's current and maximum.
    const std::string wanted = std::to_string(health) + "/" + std::to_string(maxHealth);
    const std::string found = std::to_string(player.health) + "/" + std::to_string(player.maxHealth);
    if (found != wanted) Fail(r, "the player's health " + wanted, found);
}

void ExpectWearing(const Runner& r, const Dress& expected) {
    sim::Clothes wanted;
    // Each named slot carries three numbers: drawable, texture, palette. Slots not named keep
    // sim::Clothes defaults.
    for (const auto& component : expected.components) {
        wanted.drawable[component.first] = component.second[0];
        wanted.texture[component.first] = component.second[1];
        wanted.palette[component.first] = component.second[2];
    }
    // Props are replaced as a whole, so any prop worn but not named fails.
    wanted.props = expected.props;
    const sim::Clothes& worn = sim::TheWorld().Player().clothes;
    if (worn != wanted) Fail(r, "the player wearing " + wanted.Describe(), worn.Describe());
}

void ExpectActiveHash(const Runner& r, const std::string& model) {
    sim::Ped& player = sim::TheWorld().Player();
    std::uint32_t hash = player.ActiveHash();
    if (hash != sim::HashKey(model)) Fail(r, "active hash of " + model, ModelName(hash));
    // Beyond the hash, any other change to the record fails; ModelRecordStrayWrites returns an
    // empty text when there is none.
    const std::string stray = sim::ModelRecordStrayWrites(player.modelRecord);
    if (!stray.empty()) Fail(r, "the model record changed only in the 4 bytes of the hash at 0x18", stray);
}

void ExpectCompanions(const Runner& r, const std::vector<std::string>& expected) {
    std::vector<std::string> found;
    // Order matters: the same models spawned in another order fail.
    for (const sim::Ped* ped : LiveCompanions(r)) found.push_back(ModelName(ped->model));
    if (found != expected) Fail(r, "companions " + Join(expected, false, "none"), Join(found, false, "none"));
}

void ExpectCompanion(const Runner& r, const std::string& model, const CompanionCheck& check) {
    const sim::World& w = sim::TheWorld();
    const sim::Ped* ped = nullptr;
    // If several live companions share the model, the last one in transcript order is the one
    // checked.
    for (const sim::Ped* p : LiveCompanions(r)) {
        if (p->model == sim::HashKey(model)) ped = p;
    }
    if (ped == nullptr) Fail(r, "a companion " + model, "none");
    std::string who = "companion " + model;
    if (check.mission && !ped->missionEntity) Fail(r, who + " as a mission entity", "an ambient ped");
    if (check.group) {
        // Group membership needs both the world's player group id and the never-leave flag.
        if (ped->group != w.playerGroup) {
            Fail(r, who + " in the player's group " + std::to_string(w.playerGroup), "group " + std::to_string(ped->group));
        }
        if (!ped->neverLeavesGroup) Fail(r, who + " never leaving the group", "one that may leave");
    }
    if (check.side && ped->relationshipGroup != sim::TheWorld().Player().relationshipGroup) {
        Fail(r, who + " in the player's relationship group", "another one");
    }
    ExpectVoice(r, *ped, who, check.looks);
    ExpectFace(r, *ped, who, check.looks);
}

void ExpectBody(const Runner& r, const std::string& model, const std::string& state) {
    const sim::Ped* body = nullptr;
    for (std::int32_t handle : r.transcript.companions) {
        const sim::Ped* ped = sim::TheWorld().FindPed(handle);
        // Scans every recorded handle, not only live companions, keeping the last ped of the model
        // that is dead yet still exists.
        if (ped->model == sim::HashKey(model) && ped->dead && ped->exists) body = ped;
    }
    const std::string found = body == nullptr ? "no body" : CompanionState(*body);
    // The directive admits only none, held and released, so anything other than none or held here
    // is released. found comes from CompanionState and must match these phrases exactly.
    const std::string expected = state == "none"   ? "no body"
                                 : state == "held" ? "a mission entity, in the player's group"
                                                   : "handed back to the game, out of the group";
    if (found != expected) Fail(r, "the body of " + model + " " + expected, found);
}

void ExpectMenu(const Runner& r, const MenuCheck& check) {
    MenuView view = ReadMenu(sim::TheWorld().drawsLastFrame);
    // A hidden expectation checks nothing else.
    if (!check.shown) {
        if (view.shown) Fail(r, "menu hidden", DescribeMenu(view));
        return;
    }
    if (!view.shown) Fail(r, "menu shown", "menu hidden");
    if (check.fitting && !view.offBar.empty()) Fail(r, "every name on its bar", Quote(view.offBar.front()) + " past its bar");
    // Page and item counts can only be read from a page line.
    if ((check.page || check.items) && !view.pageLine) Fail(r, "a page line", "none");
    if (check.page && (view.page != check.pageNumber || view.pages != check.pages)) {
        Fail(r, "page " + std::to_string(check.pageNumber) + "/" + std::to_string(check.pages),
             "page " + std::to_string(view.page) + "/" + std::to_string(view.pages));
    }
    if (check.items && view.items != check.itemCount) {
        Fail(r, std::to_string(check.itemCount) + " items", std::to_string(view.items) + " items");
    }
    // Built once, for both the selected-none and selected-name checks.
    std::string selected = view.selected < 0 ? std::string("no row selected") : "selected " + Quote(view.rows[view.selected]);
    if (check.selectedNone && view.selected >= 0) Fail(r, "no row selected", selected);
    if (check.selected && (view.selected < 0 || view.rows[view.selected] != check.selectedName)) {
        Fail(r, "selected " + Quote(check.selectedName), selected);
    }
    const std::string whole = view.whole ? "whole " + Quote(view.wholeName) : std::string("no name beneath");
    if (check.wholeNone && view.whole) Fail(r, "no name beneath", whole);
    if (check.whole && (!view.whole || view.wholeName != check.wholeName)) Fail(r, "whole " + Quote(check.wholeName), whole);
    if (!check.highlight.empty() && view.highlight != check.highlight) {
        Fail(r, "highlight " + check.highlight, view.highlight.empty() ? std::string("no highlight") : "highlight " + view.highlight);
    }
    if (check.pixels) {
        const double width = sim::TheWorld().screenWidth;
        // barX is the bar's centre as a screen fraction. With width 1920, barX 0.85 and barWidth
        // 0.2: left = 0.75 × 1920 = 1440, the bar is 384 pixels, and the margin is 1920 − 1440 −
        // 384 = 96.
        const double left = (static_cast<double>(view.barX) - view.barWidth / 2.0) * width;
        const double found[] = {view.barWidth * width, view.nameX * width - left, width - left - view.barWidth * width};
        const int expected[] = {check.barPixels, check.insetPixels, check.marginPixels};
        // A menu with no rows always fails the pixel check and reports "no rows".
        bool within = !view.rows.empty();
        // Each measure must fall within one pixel of the expected one.
        for (int i = 0; i < 3; ++i) within = within && std::fabs(found[i] - expected[i]) <= 1.0;
        if (!within) {
            char text[96];
            std::snprintf(text, sizeof text, "pixels %.1f %.1f %.1f", found[0], found[1], found[2]);
            Fail(r, "pixels " + std::to_string(expected[0]) + " " + std::to_string(expected[1]) + " " +
                        std::to_string(expected[2]) + " (each within one)",
                 view.rows.empty() ? std::string("no rows") : std::string(text));
        }
    }
}

void ExpectRows(const Runner& r, const std::vector<std::string>& expected) {
    MenuView view = ReadMenu(sim::TheWorld().drawsLastFrame);
    // Exact rows in drawn order, read from the same last frame as ExpectMenu.
    if (view.rows != expected) Fail(r, "rows " + Join(expected, true, "none"), Join(view.rows, true, "no rows"));
}

void ExpectDrawnFrames(const Runner& r, int expected) {
    // The transcript holds the count for the current step.
    const int found = r.transcript.drawnFrames;
    if (found != expected) Fail(r, std::to_string(expected) + " frames with drawing", std::to_string(found));
}

void ExpectPolls(const Runner& r, int key, int expected) {
    // The world's running poll total less the count the transcript recorded for the key gives the
    // polls during the step.
    const int found = sim::TheWorld().keyPolls[key] - r.transcript.stepPolls[key];
    if (found != expected) {
        Fail(r, KeyLabel(key) + " polled " + std::to_string(expected) + " times", std::to_string(found) + " times");
    }
}

void ExpectFile(const Runner& r, const std::string& path, const std::string& expected, bool untouched) {
    const std::string target = ResolvePath(r, path);
    std::string found;
    // A folder is rejected before reading, so a read failure means no file is there.
    if (IsDirectory(target)) Fail(r, path + " holding " + Quote(expected), "a folder");
    if (!ReadBytes(target, found)) Fail(r, path + " holding " + Quote(expected), "no such file");
    if (found != expected) Fail(r, path + " holding " + Quote(expected), Quote(found));
    if (!untouched) return;
    auto left = r.places.written.find(target);
    // Untouched needs a stamp taken when a `file` line wrote this path; without one the scenario
    // itself is unusable, not failed.
    if (left == r.places.written.end()) Unusable(r, "expect file ... untouched: no `file` line wrote " + path);
    FileStamp now;
    if (!StampOf(target, now)) Fail(r, path + " untouched", "no such file");
    // Identity catches a different file put in its place, even one with the same bytes; the write
    // time catches the same file written again.
    if (now.identity != left->second.identity) Fail(r, path + " untouched", "another file, put in its place");
    if (now.writeTime != left->second.writeTime) Fail(r, path + " untouched", "written again");
}

void ExpectMissing(const Runner& r, const std::string& path) {
    const std::string target = ResolvePath(r, path);
    // The found text tells a folder from a file standing where none should be.
    if (Exists(target)) Fail(r, "no " + path, IsDirectory(target) ? "a folder" : "a file");
}

void ExpectFolder(const Runner& r, const std::string& path) {
    const std::string target = ResolvePath(r, path);
    if (!IsDirectory(target)) Fail(r, "the folder " + path, Exists(target) ? "a file" : "nothing");
}

void ExpectModel(const Runner& r, const std::string& name, const ModelCounts& expected) {
    const sim::World& w = sim::TheWorld();
    auto found = w.models.find(sim::HashKey(name));
    // A model the world never knew makes the scenario unusable instead of failing it.
    if (found == w.models.end()) Unusable(r, "the world has no model " + name);
    const sim::Model& m = found->second;
    // A negative want skips the count, matching ModelCounts' -1 default.
    auto check = [&](const char* what, int want, int got) {
        if (want >= 0 && want != got) Fail(r, name + " " + what + " " + std::to_string(want), std::to_string(got));
    };
    const auto checks = r.transcript.loadChecks.find(m.hash);
    check("requests", expected.requests, m.requests);
    check("releases", expected.releases, m.releases);
    // Load checks are kept per model hash in the transcript; a model never checked counts 0.
    check("load checks", expected.checks, checks != r.transcript.loadChecks.end() ? checks->second : 0);
}

void ExpectFolderLookups(const Runner& r, int expected) {
    const sim::World& w = sim::TheWorld();
    // Lookups are counted from the total recorded at the last load.
    const int found = w.knownFolderLookups - r.library.lookupsAtLoad;
    if (found != expected) Fail(r, std::to_string(expected) + " Documents folder lookups since the load", std::to_string(found));
    // Every returned folder path must also have been freed, whatever the lookup count.
    if (w.knownFolderPathsLive != 0) {
        Fail(r, "every answer freed", std::to_string(w.knownFolderPathsLive) + " not given to CoTaskMemFree");
    }
}

void ExpectOpens(const Runner& r, const std::string& path, int expected) {
    // Without logged opens, no count could be trusted, so the scenario is unusable.
    if (!r.library.opensLogged) Unusable(r, "the plugin imports no _wfopen whose calls could be counted");
    const std::string target = ResolvePath(r, path);
    int found = 0;
    for (const std::string& call : sim::TheWorld().fileCalls) {
        const std::size_t opened = call.find(") ");
        // A call counts when it starts with "_wfopen(" and the text after its first ") " names the
        // same file by SamePath; the bool adds 1 or 0.
        found += call.compare(0, 8, "_wfopen(") == 0 && opened != std::string::npos &&
                 SamePath(call.substr(opened + 2), target);
    }
    // 1 reads "once", any other n reads "n times".
    auto times = [](int n) { return n == 1 ? std::string("once") : std::to_string(n) + " times"; };
    if (found != expected) Fail(r, path + " opened " + times(expected) + " since the load", times(found));
}

}  // namespace host
