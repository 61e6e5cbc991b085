#include "addon_gather.h"

#include <cstdio>

#include "catalogue/addon_read.h"
#include "catalogue/file_names.h"
#include "catalogue/text_bytes.h"
#include "report_text.h"
#include "runtime/wide_text.h"

namespace {

// One file whatever path names it: its volume and its index there.
struct FileIdentity {
    bool known = false;
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    std::uint64_t size = 0;
};

FileIdentity IdentityOf(std::FILE* file) {
    FileIdentity identity;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    BY_HANDLE_FILE_INFORMATION information;
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &information)) return identity;
    identity.known = true;
    identity.volume = information.dwVolumeSerialNumber;
    identity.indexHigh = information.nFileIndexHigh;
    identity.indexLow = information.nFileIndexLow;
    identity.size = static_cast<std::uint64_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
    return identity;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    return a.known && b.known && a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

// The list's text as the plugin's scan gets it.
FileIdentity ReadList(std::FILE* file, const WidePath& path, ListText& list) {
    const FileIdentity identity = IdentityOf(file);
    list.path = Utf8FromWide(path);
    list.fileName = Utf8FromWide(FileNameOf(path));
    list.opened = true;
    list.fileBytes = identity.size;
    AddonReadEnd end;
    list.text = ReadAddonText(file, &end);
    list.stoppedAtCtrlZ = end.stoppedAtCtrlZ;
    list.ctrlZOffset = end.ctrlZOffset;
    return identity;
}

void Failed(const WidePath& path, DWORD error, OpenFailure& failure, std::uint32_t& code) {
    code = error;
    failure = OpenFailureOf(error, IsFolder(path));
}

// Files beside the list's place whose names begin as the list's does: a list saved under
// another name, or with an ending Explorer hides.
std::vector<std::string> NearMisses(const WidePath& listPath) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const WidePath pattern = InFolder(FolderOf(listPath), Widen("ap_m*"));
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = Utf8FromWide(WidePath(found.cFileName));
        if (!SameFileName(name, AddonListFileName) && names.size() < 5) names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

PlaceInput Describe(const AddonPlace& place) {
    PlaceInput input;
    input.kind = place.kind;
    input.path = Utf8FromWide(place.path);
    input.noPath = place.noPath;
    input.lookedAt = place.lookedAt;
    input.opened = place.opened;
    if (place.lookedAt && !place.opened) {
        Failed(place.path, place.openError, input.failure, input.error);
        input.nearMisses = NearMisses(place.path);
    }
    return input;
}

bool HoldsPlugin(const WidePath& folder) { return !folder.empty() && IsFile(InFolder(folder, Widen(PluginFileName))); }

void GatherGameFolder(const CheckRequest& request, CheckInput& input) {
    input.ownFolder = Utf8FromWide(request.ownFolder);
    input.currentFolder = Utf8FromWide(request.currentFolder);
    WidePath folder;
    if (request.folderNamed) {
        folder = request.folder;
        input.gameFolderSource = GameFolderSource::Named;
        input.pluginNamed = request.pluginNamed;
    } else if (HoldsPlugin(request.ownFolder)) {
        folder = request.ownFolder;
        input.gameFolderSource = GameFolderSource::OwnFolder;
    } else if (HoldsPlugin(request.currentFolder)) {
        folder = request.currentFolder;
        input.gameFolderSource = GameFolderSource::CurrentFolder;
    } else {
        return;
    }
    input.gameFolder = Utf8FromWide(folder);
    input.gameFolderHoldsPlugin = HoldsPlugin(folder);
    if (!input.gameFolderHoldsPlugin) return;
    // Read as the plugin reads it; only opened, never made.
    const WidePath cache = InFolder(folder, Widen(CacheBelowPlugin));
    input.cachePath = Utf8FromWide(cache);
    input.cacheOpened = ReadWholeFile(cache, input.cacheContent);
    if (!input.cacheOpened) Failed(cache, GetLastError(), input.cacheFailure, input.cacheError);
}

}  // namespace

WidePath InFolder(WidePath folder, const WidePath& name) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder + name;
}

WidePath FolderOf(const WidePath& path) {
    const std::size_t separator = path.find_last_of(Widen("\\/"));
    return separator == WidePath::npos ? WidePath() : path.substr(0, separator);
}

WidePath FileNameOf(const WidePath& path) {
    const std::size_t separator = path.find_last_of(Widen("\\/"));
    return separator == WidePath::npos ? path : path.substr(separator + 1);
}

bool IsFolder(const WidePath& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsFile(const WidePath& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

CheckInput GatherCheckInput(const CheckRequest& request) {
    CheckInput input;
    for (const WidePath& argument : request.missing) input.missing.push_back(Utf8FromWide(argument));
    GatherGameFolder(request, input);

    // The plugin's own search decides which list counts; the check only describes every place.
    std::vector<AddonPlace> places;
    std::FILE* pluginList = OpenAddonList(places, true);
    for (const AddonPlace& place : places) input.places.push_back(Describe(place));
    FileIdentity pluginIdentity;
    if (pluginList != nullptr) {
        for (const AddonPlace& place : places) {
            if (place.opened) pluginIdentity = ReadList(pluginList, place.path, input.list);
        }
    }

    if (request.listNamed) {
        input.listNamed = true;
        input.named.path = Utf8FromWide(request.list);
        input.named.fileName = Utf8FromWide(FileNameOf(request.list));
        // Opened while the plugin's list still is: one file or two, by identity, whatever the spelling.
        if (std::FILE* file = OpenAddonFile(request.list)) {
            input.namedIsPluginList = SameFile(ReadList(file, request.list, input.named), pluginIdentity);
            std::fclose(file);
        } else {
            Failed(request.list, GetLastError(), input.named.failure, input.named.error);
        }
    }
    if (pluginList != nullptr) std::fclose(pluginList);
    return input;
}
