/*
 * Shows the story-on-hold notice at most once until ForgetStoryNotice clears the flag, and only
 * when neither the given model nor the player's current ped reports a story character.
 */
#include "story_notice.h"

#include "../catalogue/builtin_rows.h"
#include "../runtime/natives.h"
#include "../runtime/screen.h"

namespace {

bool told;

}  // namespace

void ForgetStoryNotice() { told = false; }

void TellWhatTheStoryLacks(ModelHash model) {
    if (told || StoryCharacterOf(model) != nullptr) return;
    if (StoryCharacterOf(GET_ENTITY_MODEL(PLAYER_PED_ID())) != nullptr) return;
    told = true;
    ShowNotification("~y~Story on hold:~s~ no autosave, missions or calls until you are Michael, Franklin or Trevor again");
}
