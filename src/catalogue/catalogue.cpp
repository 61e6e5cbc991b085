#include "catalogue.h"

#include "../runtime/natives.h"
#include "builtin_rows.h"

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
