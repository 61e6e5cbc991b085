#include "model_load.h"

#include <string>

#include "../runtime/natives.h"
#include "../runtime/screen.h"

bool AwaitModelLoad(ModelHash hash) {
    REQUEST_MODEL(hash);
    for (int check = 0; check < ModelLoadChecks; ++check) {
        if (HAS_MODEL_LOADED(hash)) return true;
        scriptWait(0);
    }
    return false;
}

bool LoadEntryModel(const SkinEntry& entry) {
    const ModelHash hash = entry.modelHash;
    if (AwaitModelLoad(hash)) return true;
    ShowNotification(("~r~Failed: " + entry.name).c_str());
    SET_MODEL_AS_NO_LONGER_NEEDED(hash);
    return false;
}
