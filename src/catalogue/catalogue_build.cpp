#include "catalogue_build.h"

#include <string>

#include "../runtime/screen.h"
#include "addon_list.h"
#include "catalogue.h"
#include "game_models.h"
#include "skin_cache.h"

CataloguePlan BuildSkinCatalogue() {
    SkinCatalogue.clear();
    ++SkinCatalogueBuilds;
    const ModelOracle& game = GameModels();
    CataloguePlan plan;
    PlanBuiltInRows(plan, SkinCatalogue, game);
    ImportAddonList(plan, SkinCatalogue, game);
    const WidePath cache = MakeCacheFolders();
    if (plan.listOpened) {
        SettleCache(plan, SkinCatalogue, WriteSkinCache(cache, plan.cacheText));
    } else {
        CacheAccess untouched;
        untouched.pathFits = !cache.empty();
        SettleCache(plan, SkinCatalogue, untouched);
    }
    // Read from the file even when just written: the rows are what it holds, as at a start that
    // finds no list.
    if (plan.cacheRead) PlanCacheRows(plan, SkinCatalogue, ReadSkinCache(cache), game);

    std::string text = "Skin menu: ~g~";
    text += std::to_string(SkinCount());
    text += " ~s~skins/patches";
    ShowNotification(text.c_str());
    return plan;
}
