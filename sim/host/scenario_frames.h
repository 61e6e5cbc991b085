#pragma once
// Keys and time: frames run against the loaded plugin, the keys that the game reports, and the
// transcript of what the game saw in each frame; snapshots of the last frame's draw list.
#include <string>
#include <vector>

#include "scenario.h"
#include "sim/world.h"

namespace host {

// A step that counts begins: `expect polls` and `expect drawn-frames` count from here.
void BeginStep(Runner& r);
void Frames(Runner& r, int count);
// Runs frames until `frame` is the next.
void RunUntil(Runner& r, int frame);
void SetKeys(const std::vector<int>& keys, bool down);
// The window in front: the game's sees the keys; another program's, or none, leaves the game and
// the plugin without them (GetAsyncKeyState still reads them).
void SetForeground(sim::Foreground front);
// A step of its own: the keys down for `frames` frames, then up.
void Hold(Runner& r, const std::vector<int>& keys, int frames);
// A step of its own: `times` presses of the keys, each down for one frame.
void Press(Runner& r, const std::vector<int>& keys, int times);
// The player dies or is arrested (Wasted or Busted): the game's screen for that many frames, then
// the respawn, which the transcript tells.
void DownPlayer(sim::PlayerState how, int frames);
// One of the game's moments, from the next frame, for that many frames; a switch gives the player
// a new ped of `model` half-way through. The transcript tells each, and its end.
enum class Moment { Cutscene, LoadingScreen, Switch };
void StartMoment(Moment moment, int frames, const std::string& model);
// The living companion of the model dies, as in a fight: its body stays, which the transcript tells
// from here on. None of that model living: the scenario cannot be carried out.
void KillCompanion(Runner& r, const std::string& model);
// A companion's state in the transcript's words: "" while it lives, "removed" once deleted alive;
// a body "a mission entity, in the player's group", "handed back to the game, out of the group"
// (or any other pairing), "cleaned up by the game", "deleted".
std::string CompanionState(const sim::Ped& ped);

// Carries out the action and tells the time it took on the host's clock, and the time in the
// plugin's imports when they are timed: `make bench-wine` reads these lines.
void Time(Runner& r, const Action& action);

// Stops the scenario at the plugin's first breach of the native protocol, saying when it was.
void CheckViolations(const Runner& r, const std::string& when);

// NAME.draw in --out: the last completed frame's draw list and the feed, as the renderer reads it.
void Snapshot(const Runner& r, const std::string& name);

}  // namespace host
