#include "addon_places.h"

#include "file_names.h"

namespace {

// Empty when the lookup fails.
WidePath KnownDocumentsFolder() {
    PWSTR folder = nullptr;
    WidePath path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &folder)) && folder != nullptr) path = folder;
    // The shell asks for this whether or not the lookup succeeded.
    CoTaskMemFree(folder);
    return path;
}

// Empty without a USERPROFILE of 1 to 259 characters.
WidePath ProfileDocumentsFolder() {
    WCHAR profile[260];
    const DWORD size = sizeof profile / sizeof profile[0];
    DWORD length = GetEnvironmentVariableW(Widen("USERPROFILE").c_str(), profile, size);
    if (length == 0 || length > size - 1) return WidePath();
    return WidePath(profile, length) + Widen("\\Documents");
}

// The place in the folder given, opened unless a list is open already.
std::FILE* Visit(AddonPlaceKind kind, const WidePath& folder, AddonNoPath noPath, bool look,
                 std::vector<AddonPlace>& places) {
    AddonPlace place{kind, WidePath(), noPath, false, false, 0};
    std::FILE* file = nullptr;
    if (noPath == AddonNoPath::None) {
        place.path = AddonListIn(folder);
        if (look) {
            place.lookedAt = true;
            file = OpenAddonFile(place.path);
            place.opened = file != nullptr;
            if (file == nullptr) place.openError = GetLastError();
        }
    }
    places.push_back(place);
    return file;
}

}  // namespace

WidePath AddonListIn(const WidePath& documentsFolder) {
    return documentsFolder + Widen("\\") + Widen(AddonListBelowDocuments);
}

// Binary: the reader applies the text-mode rules itself, at a tenth of Wine's cost.
std::FILE* OpenAddonFile(const WidePath& path) { return _wfopen(path.c_str(), Widen("rb").c_str()); }

std::FILE* OpenAddonList(std::vector<AddonPlace>& places, bool describeAll) {
    const WidePath documents = KnownDocumentsFolder();
    std::FILE* file = Visit(AddonPlaceKind::ReportedDocuments, documents,
                            documents.empty() ? AddonNoPath::LookupFailed : AddonNoPath::None, true, places);
    // Asked only now: with the list where Windows says, the profile plays no part.
    if (file != nullptr && !describeAll) return file;
    const WidePath usual = ProfileDocumentsFolder();
    const AddonNoPath noPath = usual.empty()         ? AddonNoPath::ProfileUnusable
                               : usual == documents ? AddonNoPath::SameAsEarlier
                                                    : AddonNoPath::None;
    std::FILE* second = Visit(AddonPlaceKind::ProfileDocuments, usual, noPath, file == nullptr, places);
    return file != nullptr ? file : second;
}
