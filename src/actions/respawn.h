#pragma once
// Death and arrest as a model that is no story character. The game respawns the player properly
// only as Michael, Franklin or Trevor and may hang on its loading screen otherwise; so the player
// becomes the story character they were before the game respawns them, and the chosen model again
// once they are playing. Only while they are still the model the plugin set: the game may make
// them another character itself (the character wheel, a mission), and that character's death is
// the game's own.
#include "../catalogue/catalogue.h"

struct RespawnWatch {
    ModelHash character;  // the story character the game respawns the player as; 0: none known
    SkinEntry chosen;     // the model the menu set; modelHash 0: nothing to watch
    bool asStory;         // made the story character for the respawn; the chosen model comes back after it
    ModelHash reported;   // what the ped the plugin last made the player reports (GET_ENTITY_MODEL, a patch's hash)
};

extern RespawnWatch Respawn;

// Before the menu makes the player the entry's model, when that is no story model: remembers the
// story character the player is, as the game reports it. While the player is down as that
// character the model waits for the respawn: taken now, the game might respawn them as it before
// they are the story character again. True when it waits.
bool HoldForRespawn(const SkinEntry& entry);
// After the menu made the player the entry's model: watched when it is no story model and a story
// character to respawn as is known; any other model ends the watch.
void WatchChosenModel(const SkinEntry& entry);
// After a patch made the player's model record report `after` in place of `before`: a watched
// player reports the patched hash from then on.
void NotePatch(ModelHash before, ModelHash after);
// Once a frame. Costs nothing while there is nothing to watch, and one question of the game while
// there is (whether the player plays); a model change waits as an action's does.
void WatchRespawn();
