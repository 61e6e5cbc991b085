#include "catalogue.h"

#include <string>

#include "../runtime/natives.h"
#include "../runtime/screen.h"
#include "addon_list.h"
#include "builtin_rows.h"
#include "skin_cache.h"

std::vector<SkinEntry> SkinCatalogue;

void AddPatchEntry(const std::string& name, ModelHash modelHash) {
    SkinCatalogue.push_back(SkinEntry{name, modelHash, true});
}

void AddModelEntry(const std::string& name, ModelHash modelHash) {
    if (!IS_MODEL_VALID(modelHash)) return;
    if (!IS_MODEL_IN_CDIMAGE(modelHash)) return;
    for (const SkinEntry& entry : SkinCatalogue) {
        // Patch entries share their hashes with the story models on purpose.
        if (!entry.isPatch && entry.modelHash == modelHash) return;
    }
    SkinCatalogue.push_back(SkinEntry{name, modelHash, false});
}

void AddBuiltInEntries() {
    for (const BuiltInRow& row : BuiltInRows) {
        ModelHash hash = GET_HASH_KEY(row.modelName);
        if (row.isPatch) {
            AddPatchEntry(row.displayName, hash);
        } else {
            AddModelEntry(row.displayName, hash);
        }
    }
}

void BuildSkinCatalogue() {
    SkinCatalogue.clear();
    AddBuiltInEntries();
    ImportAddonList();
    if (SkinCount() <= CacheReadThreshold) ReadSkinCache();

    std::string text = "Skin menu: ~g~";
    text += std::to_string(SkinCount());
    text += " ~s~skins/patches";
    ShowNotification(text.c_str());
}
