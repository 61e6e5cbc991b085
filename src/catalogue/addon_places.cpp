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
    return WidePath(profile, length) + Widen("\\") + Widen(DocumentsBelowProfile);
}

// The place in the folder given, opened unless a list is open already.
std::FILE* Visit(AddonPlaceKind kind, GameEdition userFolder, const WidePath& folder, AddonNoPath noPath, bool look,
                 std::vector<AddonPlace>& places) {
    AddonPlace place{kind, userFolder, WidePath(), noPath, false, false, 0};
    std::FILE* file = nullptr;
    if (noPath == AddonNoPath::None) {
        place.path = AddonListIn(folder, userFolder);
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

WidePath AddonListIn(const WidePath& documentsFolder, GameEdition userFolder) {
    return documentsFolder + Widen("\\") +
           Widen(userFolder == GameEdition::Enhanced ? EnhancedUserFolder : LegacyUserFolder) + Widen("\\") +
           Widen(AddonListBelowUserFolder);
}

// Binary: the reader applies the text-mode rules itself, at a tenth of Wine's cost.
std::FILE* OpenAddonFile(const WidePath& path) { return _wfopen(path.c_str(), Widen("rb").c_str()); }

std::FILE* OpenAddonList(GameEdition edition, std::vector<AddonPlace>& places, bool describeAll) {
    const WidePath documents = KnownDocumentsFolder();
    WidePath profile;
    bool profileAsked = false;
    std::FILE* file = nullptr;
    for (GameEdition userFolder : {GameEdition::Enhanced, GameEdition::Legacy}) {
        if (userFolder == GameEdition::Enhanced && edition != GameEdition::Enhanced) continue;
        for (AddonPlaceKind kind : {AddonPlaceKind::ReportedDocuments, AddonPlaceKind::ProfileDocuments}) {
            if (file != nullptr && !describeAll) return file;
            const WidePath* folder = &documents;
            AddonNoPath noPath = documents.empty() ? AddonNoPath::LookupFailed : AddonNoPath::None;
            if (kind == AddonPlaceKind::ProfileDocuments) {
                // Asked only now: with the list where Windows says, the profile plays no part.
                if (!profileAsked) profile = ProfileDocumentsFolder();
                profileAsked = true;
                folder = &profile;
                noPath = profile.empty()         ? AddonNoPath::ProfileUnusable
                         : profile == documents ? AddonNoPath::SameAsEarlier
                                                : AddonNoPath::None;
            }
            std::FILE* opened = Visit(kind, userFolder, *folder, noPath, file == nullptr, places);
            if (file == nullptr) file = opened;
        }
    }
    return file;
}
