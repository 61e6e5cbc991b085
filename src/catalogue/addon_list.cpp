#include "addon_list.h"

#include "../runtime/natives.h"
#include "addon_places.h"
#include "catalogue.h"
#include "skin_cache.h"

void ImportAddonList() {
    std::vector<AddonPlace> places;
    std::FILE* file = OpenAddonList(places);
    if (file == nullptr) return;
    const std::vector<std::string> names = ReadAddonNames(file);
    std::fclose(file);

    std::vector<std::string> accepted;
    for (const std::string& name : names) {
        ModelHash hash = GET_HASH_KEY(name.c_str());
        if (!IS_MODEL_VALID(hash)) continue;
        if (!IS_MODEL_IN_CDIMAGE(hash)) continue;
        AddModelEntry(name, hash);
        // Kept even when the catalogue already had the model: the cache mirrors the list.
        accepted.push_back(name);
    }
    WriteSkinCache(accepted);
}
