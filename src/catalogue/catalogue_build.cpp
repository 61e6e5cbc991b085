#include "catalogue_build.h"

#include <string>

#include "../runtime/screen.h"
#include "addon_list.h"
#include "catalogue.h"
#include "skin_cache.h"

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
