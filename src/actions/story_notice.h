#pragma once
// As any model but Michael, Franklin and Trevor the game has no current character: its autosaves
// are dropped, no mission starts, no call or text comes. The player is told so once per start of
// the script, the first time the plugin makes them such a model.
#include "../runtime/game_types.h"

// At each start of the script.
void ForgetStoryNotice();
// After the plugin made the player `model`. Asks the game nothing for a story model, nor once
// told; otherwise what the new ped reports, since a patched model counts as its character.
void TellWhatTheStoryLacks(ModelHash model);
