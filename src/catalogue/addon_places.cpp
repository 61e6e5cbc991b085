#include "addon_places.h"

namespace {

const char AddonListSuffix[] = "\\Rockstar Games\\GTA V\\UserMods\\ap_m.xml";

std::FILE* TryOpen(const WidePath& path, std::vector<WidePath>& tried) {
    tried.push_back(path);
    // Binary: the reader applies the text-mode rules itself, at a tenth of Wine's cost.
    return _wfopen(path.c_str(), Widen("rb").c_str());
}

}  // namespace

WidePath KnownDocumentsFolder() {
    PWSTR folder = nullptr;
    WidePath path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &folder)) && folder != nullptr) path = folder;
    // The shell asks for this whether or not the lookup succeeded.
    CoTaskMemFree(folder);
    return path;
}

WidePath ProfileDocumentsFolder() {
    WCHAR profile[260];
    const DWORD size = sizeof profile / sizeof profile[0];
    DWORD length = GetEnvironmentVariableW(Widen("USERPROFILE").c_str(), profile, size);
    if (length == 0 || length > size - 1) return WidePath();
    return WidePath(profile, length) + Widen("\\Documents");
}

WidePath AddonListIn(const WidePath& documentsFolder) { return documentsFolder + Widen(AddonListSuffix); }

std::FILE* OpenAddonList(std::vector<WidePath>& tried) {
    const WidePath documents = KnownDocumentsFolder();
    if (!documents.empty()) {
        if (std::FILE* file = TryOpen(AddonListIn(documents), tried)) return file;
    }
    // Asked only now: with the list where Windows says, the profile plays no part.
    const WidePath usual = ProfileDocumentsFolder();
    if (usual.empty() || usual == documents) return nullptr;
    return TryOpen(AddonListIn(usual), tried);
}
