#include "respawn.h"

#include "../catalogue/builtin_rows.h"
#include "../runtime/game_moments.h"
#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "player_model.h"
#include "story_notice.h"

RespawnWatch Respawn;

namespace {

// Asked once a change of the plugin's is made: a patched model reports the patch's hash.
void NoteModelSet() { Respawn.reported = GET_ENTITY_MODEL(PLAYER_PED_ID()); }

// Asked only as the watch is about to act, not in every frame: a new player ped of the game's
// (CHANGE_PLAYER_PED) reports another model, and the watch ends. A ped without a model record,
// which reports none, tells nothing.
bool StillTheModelSet(ModelHash model) {
    if (model == Respawn.reported || model == 0) return true;
    Respawn = RespawnWatch{};
    return false;
}

bool StillTheModelSet() { return StillTheModelSet(GET_ENTITY_MODEL(PLAYER_PED_ID())); }

}  // namespace

bool HoldForRespawn(const SkinEntry& entry) {
    if (StoryCharacterOf(entry.modelHash) != nullptr) return false;
    if (!Respawn.asStory) {
        // Asked of the game, which may have switched the player to another story character itself.
        const ModelHash model = GET_ENTITY_MODEL(PLAYER_PED_ID());
        if (Respawn.chosen.modelHash != 0 && StillTheModelSet(model)) return false;
        if (StoryCharacterOf(model) == nullptr) return false;
        Respawn.character = model;
        if (IS_PLAYER_PLAYING(PLAYER_ID())) return false;
        // Down as that character: the one the watch changes from after the respawn.
        Respawn.reported = model;
    }
    Respawn.chosen = entry;
    Respawn.asStory = true;
    ShowNotification(("Skin after the respawn: ~y~" + entry.name).c_str());
    return true;
}

void WatchChosenModel(const SkinEntry& entry) {
    if (Respawn.character != 0 && StoryCharacterOf(entry.modelHash) == nullptr) {
        Respawn.chosen = entry;
        NoteModelSet();
    } else {
        Respawn.chosen = SkinEntry{};
    }
    Respawn.asStory = false;
}

void NotePatch(ModelHash before, ModelHash after) {
    if (Respawn.chosen.modelHash != 0 && Respawn.reported == before) Respawn.reported = after;
}

void WatchRespawn() {
    if (Respawn.chosen.modelHash == 0) return;
    // False while the player is dead or being arrested.
    const bool playing = IS_PLAYER_PLAYING(PLAYER_ID());
    if (!Respawn.asStory && !playing) {
        if (!StillTheModelSet()) return;
        // One that does not load is tried again in the next frame while the player is still down:
        // as the chosen model the respawn may never come.
        const SkinEntry story{StoryCharacterOf(Respawn.character)->row->displayName, Respawn.character, false};
        Respawn.asStory = ChangePlayerModel(story);
        if (Respawn.asStory) NoteModelSet();
    } else if (Respawn.asStory && playing) {
        // Not into one of the game's moments: the chosen model waits until it is over.
        if (!StillTheModelSet() || GameMomentRuns()) return;
        if (ChangePlayerModel(Respawn.chosen)) {
            NoteModelSet();
            TellWhatTheStoryLacks(Respawn.chosen.modelHash);
        } else if (GameMomentRuns()) {
            return;  // one began during the wait and called the change off: tried again after it
        } else {
            // A model that no longer loads leaves the player the story character, with nothing to watch.
            Respawn.chosen = SkinEntry{};
        }
        // Only now: a script started again during the wait changes back again.
        Respawn.asStory = false;
    }
}
