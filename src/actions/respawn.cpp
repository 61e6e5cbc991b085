#include "respawn.h"

#include "../catalogue/builtin_rows.h"
#include "../runtime/natives.h"
#include "player_model.h"

RespawnWatch Respawn;

void WatchChosenModel(const SkinEntry& entry) {
    const bool watched = RespawnCharacter != 0 && StoryCharacterOf(entry.modelHash) == nullptr;
    Respawn.chosen = watched ? entry : SkinEntry{};
    Respawn.asStory = false;
}

void WatchRespawn() {
    if (Respawn.chosen.modelHash == 0) return;
    // False while the player is dead or being arrested.
    const bool playing = IS_PLAYER_PLAYING(PLAYER_ID());
    if (!Respawn.asStory && !playing) {
        // One that does not load is tried again in the next frame while the player is still down:
        // as the chosen model the respawn may never come.
        const SkinEntry story{StoryCharacterOf(RespawnCharacter)->row->displayName, RespawnCharacter, false};
        Respawn.asStory = ChangePlayerModel(story);
    } else if (Respawn.asStory && playing) {
        // A model that no longer loads leaves the player the story character, with nothing to watch.
        if (!ChangePlayerModel(Respawn.chosen)) Respawn.chosen = SkinEntry{};
        // Only now: a script started again during the wait changes back again.
        Respawn.asStory = false;
    }
}
