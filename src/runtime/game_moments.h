#pragma once
// The game's own moments: a cutscene, a character switch, a loading screen. The game changes the
// player's model only outside them (it stops a cutscene first), and a change in the middle of one
// can break it and the mission it belongs to; so the plugin stays out of them.
#include "natives.h"

// Up to three natives; the first that answers yes ends the asking.
inline bool GameMomentRuns() { return IS_CUTSCENE_ACTIVE() || IS_PLAYER_SWITCH_IN_PROGRESS() || GET_IS_LOADING_SCREEN_ACTIVE(); }
