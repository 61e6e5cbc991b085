#include "respawn.h"

#include "../catalogue/builtin_rows.h"
#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "player_model.h"

RespawnWatch Respawn;

bool HoldForRespawn(const SkinEntry& entry) {
    if (StoryCharacterOf(entry.modelHash) != nullptr) return false;
    if (!Respawn.asStory) {
        // A watched player is the chosen model, whatever a patch makes it report.
        if (Respawn.chosen.modelHash != 0) return false;
        // Asked of the game, which may have switched the player to another story character itself.
        const ModelHash model = GET_ENTITY_MODEL(PLAYER_PED_ID());
        if (StoryCharacterOf(model) == nullptr) return false;
        Respawn.character = model;
        if (IS_PLAYER_PLAYING(PLAYER_ID())) return false;
    }
    Respawn.chosen = entry;
    Respawn.asStory = true;
    ShowNotification(("Skin after the respawn: ~y~" + entry.name).c_str());
    return true;
}

void WatchChosenModel(const SkinEntry& entry) {
    if (Respawn.character != 0 && StoryCharacterOf(entry.modelHash) == nullptr) {
        Respawn.chosen = entry;
    } else {
        Respawn.chosen = SkinEntry{};
    }
    Respawn.asStory = false;
}

void WatchRespawn() {
    if (Respawn.chosen.modelHash == 0) return;
    // False while the player is dead or being arrested.
    const bool playing = IS_PLAYER_PLAYING(PLAYER_ID());
    if (!Respawn.asStory && !playing) {
        // One that does not load is tried again in the next frame while the player is still down:
        // as the chosen model the respawn may never come.
        const SkinEntry story{StoryCharacterOf(Respawn.character)->row->displayName, Respawn.character, false};
        Respawn.asStory = ChangePlayerModel(story);
    } else if (Respawn.asStory && playing) {
        // A model that no longer loads leaves the player the story character, with nothing to watch.
        if (!ChangePlayerModel(Respawn.chosen)) Respawn.chosen = SkinEntry{};
        // Only now: a script started again during the wait changes back again.
        Respawn.asStory = false;
    }
}
