#pragma once
// What the open menu holds of the game's: the game's own controls on the menu's keys, in every
// frame it is open, also the frames that an action waits through; and when it lets go: in the
// game's own moments, which close it.

// The game forgets a hold at the end of the frame, so this goes in every frame the menu needs it.
void HoldGameControlsBack();

// When one of the game's moments runs (a cutscene, a character switch, a loading screen), the
// menu closes, silently, and holds nothing in that frame. True then. Up to three natives.
bool StepAsideForGameMoment();

// Each frame that an action waits through: the open menu keeps its controls, and the game's
// moments are asked, open or not, since whatever the action does after its wait would fall into
// one. False when one runs (the menu closed then).
bool KeepMenuThroughWait();
