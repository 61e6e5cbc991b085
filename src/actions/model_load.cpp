/*
 * Requests a model and polls it frame by frame; LoadEntryModel reports a wait that ends without
 * the model, naming the entry, and releases the model.
 */
#include "model_load.h"

#include <string>

#include "../menu/menu_hold.h"
#include "../runtime/natives.h"
#include "../runtime/screen.h"

ModelWait AwaitModelLoad(ModelHash hash) {
    REQUEST_MODEL(hash);
    for (int check = 0; check < ModelLoadChecks; ++check) {
        if (HAS_MODEL_LOADED(hash)) return ModelWait::Loaded;
        scriptWait(0);
        // Asked only after each frame's wait, so the first check comes before any frame passes,
        // and a game moment ends the wait at once.
        if (!KeepMenuThroughWait()) return ModelWait::GameMoment;
    }
    return ModelWait::NotLoaded;
}

bool LoadEntryModel(const SkinEntry& entry) {
    const ModelHash hash = entry.modelHash;
    const ModelWait wait = AwaitModelLoad(hash);
    if (wait == ModelWait::Loaded) return true;
    ShowNotification(((wait == ModelWait::GameMoment ? "~r~Cancelled: ~s~" : "~r~Failed: ") + entry.name).c_str());
    SET_MODEL_AS_NO_LONGER_NEEDED(hash);
    return false;
}
