/*
 * Drives the simulated game one frame at a time against the loaded plugin and writes a transcript
 * of what each frame changed. Frame records key state, runs one world frame and counts model-load
 * checks. Report then prints only what differs from the Transcript's cursors and last-told values,
 * and ReportHeldKeys says why a pressed key did nothing. A protocol breach or world fault then
 * fails the scenario. Step functions call BeginStep so per-step poll and drawn-frame counts start
 * fresh, and SetKeys marks pressed keys for the next Frame to read.
 */
#include "scenario_frames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files.h"
#include "import_timing.h"
#include "menu_reader.h"
#include "scenario_runner.h"
#include "scenario_tokens.h"
#include "sim/key_names.h"
#include "sim/world.h"

namespace host {
namespace {

// A TAB, newline or backslash inside a text of a .draw file is escaped; nothing else is.
std::string DrawEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            // The backslash is doubled so that a reader can tell an escaped \t from a real
            // backslash followed by t.
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

// A ped's face for the transcript: its head blend, if it has one, and what the game draws from it.
std::string FaceNote(const sim::Ped& ped) {
    std::string note;
    // Blend figures are given only after at least one head-blend call; a freemode ped with none is
    // noted, and any other model says nothing here.
    if (ped.headBlendCalls > 0) {
        const sim::HeadBlend& b = ped.headBlend;
        // snprintf cuts a line longer than 159 characters rather than overrunning the buffer.
        char text[160];
        std::snprintf(text, sizeof text, ", head blend shapes %d %d %d, skins %d %d %d, mixes %g %g %g%s: %s face",
                      b.shape[0], b.shape[1], b.shape[2], b.skin[0], b.skin[1], b.skin[2], b.shapeMix, b.skinMix,
                      b.thirdMix, b.isParent ? ", parent" : "", ped.Face().c_str());
        note = text;
    } else if (ped.model == sim::FreemodeMale || ped.model == sim::FreemodeFemale) {
        note = ", no head blend";
    }
    // The wrong-face flag is appended whether or not a blend was set.
    if (ped.WrongFace()) note += " (the wrong face for the model)";
    return note;
}

// A voice the game does not have, which leaves the ped silent.
std::string VoiceNote(const sim::Ped& ped) {
    return ped.unknownVoice ? ", voice " + ped.voice + " (a voice the game does not have)" : std::string();
}

// What a new player ped holds, when it or the ped it replaced held anything, its health when it or
// that ped was not at their full health, and what it wears when that is not its model's defaults:
// ", holding 3 weapons, 4 parts, 1 tint, pistol in hand, armour 50, health 150/200, wearing 3=5/1/0, hat 2/0".
std::string CarriedNote(const sim::Ped* before, const sim::Ped& ped) {
    // Armour counts as carrying, so a ped with armour but no weapons still gets the holding
    // section.
    auto carries = [](const sim::Ped& p) { return !p.weapons.empty() || p.armour > 0; };
    auto hurt = [](const sim::Ped& p) { return p.health < p.maxHealth; };
    auto count = [](int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
    std::string note = ped.human ? "" : ", an animal";
    // The replaced ped is checked too, so a model change that dropped everything still prints
    // "holding no weapons".
    if (carries(ped) || (before != nullptr && carries(*before))) {
        const int weapons = static_cast<int>(ped.weapons.size());
        note += weapons == 0 ? ", holding no weapons" : ", holding " + count(weapons, "weapon", "weapons");
        if (ped.PartCount() > 0) note += ", " + count(ped.PartCount(), "part", "parts");
        if (ped.TintCount() > 0) note += ", " + count(ped.TintCount(), "tint", "tints");
        if (weapons > 0) {
            // The hand is told only when weapons exist, since with none it is always empty.
            note += ped.weaponInHand == sim::Unarmed ? ", nothing in hand" : ", " + sim::WeaponWord(ped.weaponInHand) + " in hand";
        }
        note += ", armour " + std::to_string(ped.armour);
    }
    // As with carrying, a swap that restored full health still shows the health once.
    if (hurt(ped) || (before != nullptr && hurt(*before))) {
        note += ", health " + std::to_string(ped.health) + "/" + std::to_string(ped.maxHealth);
    }
    // Clothes are compared against a default-constructed Clothes, which stands for the model's
    // defaults.
    if (ped.clothes != sim::Clothes()) note += ", wearing " + ped.clothes.Describe();
    return note;
}

// The transcript: what the game saw happen in this frame.
void Report(Transcript& t, int frame) {
    sim::World& w = sim::TheWorld();
    // Each Transcript counter is the index of the next unseen world entry, so each loop prints
    // only what was appended since the last frame and leaves its counter at the end.
    for (; t.feed < w.feed.size(); ++t.feed) Print(w.feed[t.feed].frame, "feed " + Quote(w.feed[t.feed].text));
    for (; t.sounds < w.sounds.size(); ++t.sounds) Print(w.sounds[t.sounds].frame, "sound " + w.sounds[t.sounds].name);
    for (; t.gameEvents < w.gameEvents.size(); ++t.gameEvents) Print(w.gameEvents[t.gameEvents].frame, w.gameEvents[t.gameEvents].what);
    sim::Ped& player = w.Player();
    // A different handle means a new player ped; the old one is looked up by its handle, and a
    // null lookup simply gives no comparison in CarriedNote.
    if (player.handle != t.player) {
        Print(frame, "player model " + ModelName(player.model) + FaceNote(player) + VoiceNote(player) +
                         CarriedNote(w.FindPed(t.player), player));
    } else if (player.ActiveHash() != t.activeHash) {
        Print(frame, "active hash " + ModelName(player.ActiveHash()));
    }
    t.player = player.handle;
    t.activeHash = player.ActiveHash();
    // Down and stuck are told by `die`, `arrest` and the fault check.
    if (w.playerState == sim::PlayerState::Playing && t.playerState != sim::PlayerState::Playing) {
        Print(frame, "respawned as " + ModelName(player.model));
    }
    t.playerState = w.playerState;
    // Each end compares last frame's stored flag with now, so it prints once; the flags are stored
    // only afterwards.
    if (t.cutscene && !w.CutsceneActive()) Print(frame, "the cutscene is over");
    if (t.switching && !w.SwitchInProgress()) Print(frame, "the character switch is over");
    // The stuck respawn's loading screen is told by the fault check.
    if (t.loadingScreen && w.loadingFrames == 0) Print(frame, "the loading screen is over");
    t.cutscene = w.CutsceneActive();
    t.switching = w.SwitchInProgress();
    t.loadingScreen = w.loadingFrames > 0;
    // What became of the companions before this frame's new ones: a body let go comes first.
    for (std::int32_t handle : t.companions) {
        const sim::Ped& ped = *w.FindPed(handle);
        const std::string state = CompanionState(ped);
        if (state == t.told[handle]) continue;
        t.told[handle] = state;
        const std::string which = ModelName(ped.model) + " (ped " + std::to_string(handle) + ")";
        // For example, a dead ped gives "body of X (ped 7): handed back to the game, out of the
        // group", and a living one deleted gives "companion removed X (ped 7)".
        Print(frame, ped.dead ? "body of " + which + ": " + state : "companion " + state + " " + which);
    }
    for (; t.peds < w.peds.size(); ++t.peds) {
        const sim::Ped& ped = w.peds[t.peds];
        const std::string which = ModelName(ped.model) + " (ped " + std::to_string(ped.handle) + ")";
        // The player's own ped is in the peds list too and is not a companion.
        if (ped.handle == w.playerPed) continue;
        if (!ped.exists) {
            // Made and deleted within the frame: a companion the full group did not take.
            if (ped.refusedByGroup) Print(frame, "companion refused " + which + ": the group is full, the ped deleted");
            continue;
        }
        // A new companion's current state is recorded as already told, so the next frame prints
        // only a later change.
        t.companions.push_back(ped.handle);
        t.told[ped.handle] = CompanionState(ped);
        std::string note = FaceNote(ped) + VoiceNote(ped);
        if (!w.IsGroupMember(ped, w.playerGroup)) {
            note += ped.refusedByGroup ? ", left out of the full group" : ", not in the player's group";
        }
        if (ped.relationshipGroup != player.relationshipGroup) note += ", not on the player's side";
        Print(frame, "companion spawned " + which + note);
    }
    // The menu line is printed only when its description differs from the one last told.
    std::string menu = DescribeMenu(ReadMenu(w.drawsLastFrame));
    if (menu != t.menu) Print(frame, menu);
    t.menu = menu;
}

// Labels are joined with "+": two keys give "A+B" in their KeyLabel forms.
std::string Joined(const std::vector<int>& keys) {
    std::string out;
    for (int key : keys) out += (out.empty() ? "" : "+") + KeyLabel(key);
    return out;
}

// What the frame did with the keys pressed for it: a line for each gate that held one back, so
// that a key which did nothing says why. The plugin's gates are seen from outside, by what it
// read: a key polled with another window in front; the chord polled whole without the menu
// opening or closing; a key of the menu's table not polled in a frame that ends with the menu open,
// whose input step ran (it polled the chord) but polled none of the table.
struct KeysBefore {
    std::vector<int> pressed;  // put down for this frame, whether or not down in the one before
    // Each key's poll counter before the frame; a count that rose afterwards means the plugin read
    // that key during the frame.
    int polls[256];
    // Whether the menu was drawn in the frame before, so a chord that neither opened nor closed it
    // can be told.
    bool menuShown;
};

// A key counts as pressed only if SetKeys marked it and it is still down. Every mark is cleared,
// so each press is considered for one frame only.
KeysBefore BeforeFrame(Transcript& t) {
    const sim::World& w = sim::TheWorld();
    KeysBefore before;
    for (int key = 0; key < 256; ++key) {
        if (w.keys[key] && t.pressed[key]) before.pressed.push_back(key);
        t.pressed[key] = false;
    }
    // Must be copied before RunFrames, which raises the counters.
    std::memcpy(before.polls, w.keyPolls, sizeof before.polls);
    before.menuShown = ReadMenu(w.drawsLastFrame).shown;
    return before;
}

void ReportHeldKeys(const KeysBefore& before, int frame) {
    // With nothing pressed there is nothing to explain, and the menu is not read.
    if (before.pressed.empty()) return;
    const sim::World& w = sim::TheWorld();
    auto polled = [&](int key) { return w.keyPolls[key] > before.polls[key]; };
    // With another window in front, only keys the plugin actually read are reported, and no other
    // gate is checked.
    if (w.foreground != sim::Foreground::Game) {
        std::vector<int> read;
        for (int key : before.pressed) {
            if (polled(key)) read.push_back(key);
        }
        if (!read.empty()) Print(frame, Joined(read) + " held back: the game's window is not in front");
        return;
    }
    // True if G or S, or both, was pressed for this frame.
    const bool chordPressed = std::count(before.pressed.begin(), before.pressed.end(), 'G') +
                                  std::count(before.pressed.begin(), before.pressed.end(), 'S') > 0;
    const MenuView after = ReadMenu(w.drawsLastFrame);
    const bool menuShown = after.shown;
    // Both keys down and both read, yet the menu's shown state did not change: the chord was read
    // and refused.
    if (chordPressed && w.keys['G'] && w.keys['S'] && polled('G') && polled('S') && menuShown == before.menuShown) {
        Print(frame, "G+S held back by the chord's gate: too soon after the menu last took a key");
    }
    bool tablePolled = false;
    std::vector<int> held;
    for (const sim::KeyName& key : sim::KeyNames) {
        if (!key.menuTable) continue;
        tablePolled = tablePolled || polled(key.code);
        if (std::count(before.pressed.begin(), before.pressed.end(), key.code) > 0) held.push_back(key.code);
    }
    // The menu is open with rows and G was read, so the input step ran, but no table key was read:
    // the pressed table keys were gated.
    if (menuShown && after.items > 0 && polled('G') && !tablePolled && !held.empty()) {
        Print(frame, Joined(held) + " held back by the repeat gate: too soon after the menu last took a key");
    }
}

void Frame(Runner& r) {
    sim::World& w = sim::TheWorld();
    Transcript& t = r.transcript;
    // Taken before the frame runs, because RunFrames moves the poll counters and draw list.
    const KeysBefore before = BeforeFrame(t);
    sim::RunFrames(1);
    // The world's counter has already advanced, so the frame just run is one less.
    const int frame = w.frame - 1;
    for (const sim::NativeCall& call : w.calls) {
        // HAS_MODEL_LOADED calls are tallied by their first argument as an unsigned hash. The call
        // and poll logs are then cleared, so each frame's logs hold only that frame.
        if (std::strcmp(call.name, "HAS_MODEL_LOADED") == 0) ++t.loadChecks[static_cast<std::uint32_t>(call.args[0])];
    }
    w.calls.clear();
    w.keyPollLog.clear();
    // Counts frames with any draw since the last BeginStep.
    if (!w.drawsLastFrame.empty()) ++t.drawnFrames;
    Report(t, frame);
    ReportHeldKeys(before, frame);
    // Checked after the reports, so the transcript shows the frame's events before the failure
    // line.
    CheckViolations(r, "in frame " + std::to_string(frame));
    if (!w.faults.empty()) {
        // The expectation named in the failure depends on whether the player is stuck loading.
        const bool stuck = w.playerState == sim::PlayerState::StuckLoading;
        Fail(r, stuck ? "the game to respawn the player" : "the game's cutscene left alone", w.faults.front() + " in frame " + std::to_string(frame));
    }
}

}  // namespace

void DownPlayer(sim::PlayerState how, int frames) {
    sim::World& w = sim::TheWorld();
    w.DownPlayer(how, frames);
    const std::string after = "; the game respawns them after " + std::to_string(frames) + " frames";
    // With 120 frames this prints "wasted: the player is dead; the game respawns them after 120
    // frames"; any state other than Wasted is told as busted.
    Print(w.frame, how == sim::PlayerState::Wasted ? "wasted: the player is dead" + after : "busted: the player is arrested" + after);
}

void StartMoment(Moment moment, int frames, const std::string& model) {
    sim::World& w = sim::TheWorld();
    // One frame gives " for 1 frame" and three give " for 3 frames".
    const std::string lasting = " for " + std::to_string(frames) + (frames == 1 ? " frame" : " frames");
    switch (moment) {
        case Moment::Cutscene:
            w.StartCutscene(frames);
            Print(w.frame, "the game plays a cutscene" + lasting + " (Enter skips it)");
            break;
        case Moment::LoadingScreen:
            w.StartLoadingScreen(frames);
            Print(w.frame, "the game shows a loading screen" + lasting);
            break;
        case Moment::Switch:
            // Only a switch uses the model; its name is hashed with HashKey.
            w.StartSwitch(sim::HashKey(model), frames);
            Print(w.frame, "the game switches the player to " + model + lasting + ", the new ped half-way through");
            break;
    }
}

std::string CompanionState(const sim::Ped& ped) {
    // Checked in order: a living ped that exists gives "", one that does not gives "removed"; the
    // checks below are for the dead.
    if (!ped.dead) return ped.exists ? "" : "removed";
    // A nonnegative releasedAt marks a body that was released before it went.
    if (!ped.exists) return ped.releasedAt >= 0 ? "cleaned up by the game" : "deleted";
    const sim::World& w = sim::TheWorld();
    return std::string(ped.missionEntity ? "a mission entity" : "handed back to the game") +
           (w.IsGroupMember(ped, w.playerGroup) ? ", in the player's group" : ", out of the group");
}

void KillCompanion(Runner& r, const std::string& model) {
    sim::World& w = sim::TheWorld();
    // Takes the first matching living companion in spawn order.
    for (std::int32_t handle : r.transcript.companions) {
        sim::Ped& ped = *w.FindPed(handle);
        if (ped.model != sim::HashKey(model) || !ped.exists || ped.dead) continue;
        ped.dead = true;
        const std::string state = CompanionState(ped);
        // The new state is stored as told, so the next Report does not print the death a second
        // time.
        r.transcript.told[handle] = state;
        Print(w.frame, "companion killed " + model + " (ped " + std::to_string(handle) + "): its body stays, " + state);
        return;
    }
    Unusable(r, "no living companion " + model + " to kill");
}

void BeginStep(Runner& r) {
    // Later poll counts are measured against this copy, and the drawn-frame count restarts at
    // zero.
    std::memcpy(r.transcript.stepPolls, sim::TheWorld().keyPolls, sizeof r.transcript.stepPolls);
    r.transcript.drawnFrames = 0;
}

void Frames(Runner& r, int count) {
    for (int i = 0; i < count; ++i) Frame(r);
}

// With next frame 10 and frame 15, five frames run and 15 is next; with frame equal to next, none
// run.
void RunUntil(Runner& r, int frame) {
    const int next = sim::TheWorld().frame;
    if (next > frame) Unusable(r, "frame " + std::to_string(frame) + " has passed; the next frame is " + std::to_string(next));
    Frames(r, frame - next);
}

void SetKeys(Runner& r, const std::vector<int>& keys, bool down) {
    sim::World& w = sim::TheWorld();
    for (int key : keys) {
        // The press mark is set even for a key already down, so a repeated press still counts for
        // the next frame.
        if (down) r.transcript.pressed[key] = true;
        // Only a real change of state is applied and printed.
        if (w.keys[key] == down) continue;
        w.keys[key] = down;
        Print(w.frame, std::string("key ") + (down ? "down " : "up ") + KeyLabel(key));
    }
}

void SetForeground(sim::Foreground front) {
    sim::World& w = sim::TheWorld();
    // No change prints no line.
    if (w.foreground == front) return;
    w.foreground = front;
    Print(w.frame, front == sim::Foreground::Game           ? "the game's window in front"
                   : front == sim::Foreground::OtherProgram ? "another program's window in front"
                                                            : "no window in front");
}

void Hold(Runner& r, const std::vector<int>& keys, int frames) {
    // Keys go down before BeginStep, and their release happens after the frames, outside any frame
    // of the step.
    SetKeys(r, keys, true);
    BeginStep(r);
    Frames(r, frames);
    SetKeys(r, keys, false);
}

void Press(Runner& r, const std::vector<int>& keys, int times) {
    BeginStep(r);
    // Each press is its own frame: down before it and up after it.
    for (int i = 0; i < times; ++i) {
        SetKeys(r, keys, true);
        Frames(r, 1);
        SetKeys(r, keys, false);
    }
}

void PressUntilSelected(Runner& r, const std::vector<int>& keys, const std::string& name) {
    BeginStep(r);
    const MenuView start = ReadMenu(sim::TheWorld().drawsLastFrame);
    // The menu must be shown with a page line before any press.
    if (!start.shown || !start.pageLine) Unusable(r, "press until a row is selected needs the menu shown");
    // Selection is checked before each press, so no key is pressed when the row is already
    // selected. With 6 items, up to 6 presses run, and the 7th check fails.
    for (int pressed = 0;; ++pressed) {
        const MenuView view = ReadMenu(sim::TheWorld().drawsLastFrame);
        // A name too wide for its bar is shown shortened there, and whole beneath the page line.
        const bool selected = view.selected >= 0 && view.selected < static_cast<int>(view.rows.size()) &&
                              (view.rows[static_cast<std::size_t>(view.selected)] == name ||
                               (view.whole && view.wholeName == name));
        if (selected) return;
        if (pressed == start.items) {
            Fail(r, "selected " + Quote(name) + " within " + std::to_string(start.items) + " presses",
                 DescribeMenu(view));
        }
        SetKeys(r, keys, true);
        Frames(r, 1);
        SetKeys(r, keys, false);
    }
}

void Time(Runner& r, const Action& action) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    // Cleared before the start, so only this action's import times are reported.
    ClearImportTimes();
    QueryPerformanceCounter(&start);
    action(r);
    QueryPerformanceCounter(&end);
    char text[48];
    // Ticks times 1000 over the frequency give milliseconds: 2500 ticks at 10000000 per second
    // give 0.250 ms.
    std::snprintf(text, sizeof text, "time %.3f ms",
                  1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
    const int frame = sim::TheWorld().frame;
    Print(frame, text);
    const std::string imports = ImportTimes();
    if (!imports.empty()) Print(frame, "time in imports: " + imports);
}

void CheckViolations(const Runner& r, const std::string& when) {
    const sim::World& w = sim::TheWorld();
    // Only the first violation is reported.
    if (!w.violations.empty()) Fail(r, "the plugin to keep the native protocol", w.violations.front() + " " + when);
}

void Snapshot(const Runner& r, const std::string& name) {
    sim::World& w = sim::TheWorld();
    // The frame is w.frame - 1, the last one completed, whose draws drawsLastFrame holds.
    std::string out = "frame\t" + std::to_string(w.frame - 1) + "\n" + "screen\t" + std::to_string(w.screenWidth) +
                      "\t" + std::to_string(w.screenHeight) + "\n";
    char buffer[256];
    // A rect line has nine tab-separated fields, and a text line fifteen then its escaped text;
    // %.9g keeps enough digits to read a float back unchanged.
    for (const sim::DrawCall& d : w.drawsLastFrame) {
        if (d.kind == sim::DrawCall::Rect) {
            std::snprintf(buffer, sizeof buffer, "rect\t%.9g\t%.9g\t%.9g\t%.9g\t%d\t%d\t%d\t%d\t%d\n", d.x, d.y,
                          d.width, d.height, d.r, d.g, d.b, d.a, d.stereo);
            out += buffer;
        } else {
            const sim::TextStyle& s = d.style;
            std::snprintf(buffer, sizeof buffer,
                          "text\t%.9g\t%.9g\t%.9g\t%.9g\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%.9g\t%.9g\t", d.x, d.y,
                          s.scaleX, s.scaleY, s.font, s.r, s.g, s.b, s.a, s.centred ? 1 : 0, s.dropShadow ? 1 : 0,
                          d.stereo, s.wrapStart, s.wrapEnd);
            out += buffer;
            out += DrawEscape(d.text) + "\n";
        }
    }
    // At most the last five feed entries: with 8 entries, indexes 3 to 7.
    std::size_t first = w.feed.size() > 5 ? w.feed.size() - 5 : 0;
    for (std::size_t i = first; i < w.feed.size(); ++i) out += "feed\t" + DrawEscape(w.feed[i].text) + "\n";
    if (w.playerState == sim::PlayerState::Wasted) out += "game\twasted\n";
    if (w.playerState == sim::PlayerState::Busted) out += "game\tbusted\n";
    std::string path = JoinPath(r.options.outDir, name + ".draw");
    if (!WriteBytes(path, out)) Unusable(r, "cannot write " + path);
    Print(w.frame, "snapshot " + name + " of frame " + std::to_string(w.frame - 1));
}

}  // namespace host
