#include "addon_list.h"

#include <cstring>

#include "../runtime/natives.h"
#include "catalogue.h"
#include "skin_cache.h"
#include "text_bytes.h"

namespace {

const char AddonListSuffix[] = "\\Documents\\Rockstar Games\\GTA V\\UserMods\\ap_m.xml";
const char NameOpen[] = "<Name>";
const char NameClose[] = "</Name>";
const char PropsOpen[] = "<PropsName>";

}  // namespace

std::vector<std::string> ScanAddonNames(const std::string& content) {
    std::vector<std::string> names;
    const std::size_t openLength = sizeof NameOpen - 1;
    const std::size_t closeLength = sizeof NameClose - 1;
    const std::size_t propsLength = sizeof PropsOpen - 1;
    std::size_t position = 0;
    for (;;) {
        std::size_t open = content.find(NameOpen, position, openLength);
        if (open == std::string::npos) break;
        std::size_t nameStart = open + openLength;
        std::size_t close = content.find(NameClose, nameStart, closeLength);
        if (close == std::string::npos) break;
        position = close + closeLength;
        if (content.compare(position, propsLength, PropsOpen) != 0) continue;

        std::size_t first = nameStart;
        std::size_t last = close;
        while (first < last && IsSpaceByte(content[first])) ++first;
        if (first == last) continue;
        // content[first] is not whitespace, so this stops at it at the latest.
        while (IsSpaceByte(content[last - 1])) --last;
        names.push_back(content.substr(first, last - first));
    }
    return names;
}

void ImportAddonList() {
    char profile[260];
    DWORD length = GetEnvironmentVariableA("USERPROFILE", profile, sizeof profile);
    if (length == 0 || length > 259) return;

    std::string content;
    if (!ReadWholeFile(std::string(profile) + AddonListSuffix, content)) return;

    std::vector<std::string> accepted;
    for (const std::string& name : ScanAddonNames(content)) {
        ModelHash hash = GET_HASH_KEY(name.c_str());
        if (!IS_MODEL_VALID(hash)) continue;
        if (!IS_MODEL_IN_CDIMAGE(hash)) continue;
        AddModelEntry(name, hash);
        // Kept even when the catalogue already had the model: the cache mirrors the list.
        accepted.push_back(name);
    }
    WriteSkinCache(accepted);
}
