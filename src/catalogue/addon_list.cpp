#include "addon_list.h"

#include <cstring>

#include "../runtime/natives.h"
#include "catalogue.h"
#include "skin_cache.h"
#include "text_bytes.h"

namespace {

const char AddonListSuffix[] = "\\Rockstar Games\\GTA V\\UserMods\\ap_m.xml";
const char NameOpen[] = "<Name>";
const char NameClose[] = "</Name>";
const char PropsOpen[] = "<PropsName>";

// The Documents folder as Windows reports it, wherever OneDrive or the player moved it; empty when
// the lookup fails.
WidePath KnownDocumentsFolder() {
    PWSTR folder = nullptr;
    WidePath path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &folder))) path = folder;
    // The shell asks for this whether or not the lookup succeeded.
    CoTaskMemFree(folder);
    return path;
}

// %USERPROFILE%\Documents, the folder's usual place; empty without a profile that fits the buffer.
WidePath ProfileDocumentsFolder() {
    WCHAR profile[260];
    const DWORD size = sizeof profile / sizeof profile[0];
    DWORD length = GetEnvironmentVariableW(Widen("USERPROFILE").c_str(), profile, size);
    if (length == 0 || length > size - 1) return WidePath();
    return WidePath(profile, length) + Widen("\\Documents");
}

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
    const WidePath suffix = Widen(AddonListSuffix);
    std::string content;
    const WidePath documents = KnownDocumentsFolder();
    bool opened = !documents.empty() && ReadWholeFile(documents + suffix, content);
    if (!opened) {
        const WidePath usual = ProfileDocumentsFolder();
        opened = !usual.empty() && usual != documents && ReadWholeFile(usual + suffix, content);
    }
    if (!opened) return;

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
