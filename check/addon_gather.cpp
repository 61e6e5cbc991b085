/*
 * Gathers what the add-on check reports about the lists and the cache: for each place the plugin's
 * list lookup tries, whether it was opened, why not, and which similarly named files lie beside
 * it. It also reads the list the plugin opens and compares any list the player named with it.
 * GatherPlaces hands back the plugin's list still open, so GatherLists can compare a named list
 * with it by volume and file index before closing it. The cache is read as the plugin reads it,
 * and its access is probed.
 */
#include "addon_gather.h"

#include <cstdio>
#include <cstring>

#include "cache_probe.h"
#include "catalogue/addon_read.h"
#include "catalogue/file_names.h"
#include "catalogue/text_bytes.h"
#include "paths.h"
#include "report_text.h"
#include "runtime/wide_text.h"

namespace {

// Files beside the list's place named at most this many; then a count.
constexpr std::size_t NearMissesNamed = 5;

// One file whatever path names it: its volume and its index there.
struct FileIdentity {
    // Stays false when the handle cannot be queried, and SameFile then never matches.
    bool known = false;
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    std::uint64_t size = 0;
};

FileIdentity IdentityOf(std::FILE* file) {
    FileIdentity identity;
    // Borrows the handle behind the CRT descriptor, so there is nothing extra to close.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    BY_HANDLE_FILE_INFORMATION information;
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &information)) return identity;
    identity.known = true;
    identity.volume = information.dwVolumeSerialNumber;
    identity.indexHigh = information.nFileIndexHigh;
    identity.indexLow = information.nFileIndexLow;
    // The size comes from two 32-bit halves, e.g. high 1 and low 5 give 4294967301.
    identity.size = static_cast<std::uint64_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
    return identity;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    // Size is not compared: two spellings or links of one file match by volume and index alone.
    return a.known && b.known && a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

// Whether two files hold the same bytes, read a chunk at a time.
bool SameBytes(const WidePath& a, const WidePath& b) {
    std::FILE* first = OpenAddonFile(a);
    // The second file is opened only if the first was; if either fails, `same` starts false and
    // the loop never runs.
    std::FILE* second = first != nullptr ? OpenAddonFile(b) : nullptr;
    bool same = second != nullptr;
    while (same) {
        char x[4096];
        char y[4096];
        const std::size_t got = std::fread(x, 1, sizeof x, first);
        // Each pass must read equal counts with equal bytes. For two 5000-byte copies the passes
        // read 4096, 904, then 0 and 0. If one file is longer, the counts differ at some pass and
        // the answer is false.
        same = std::fread(y, 1, sizeof y, second) == got && std::memcmp(x, y, got) == 0;
        // Breaking only after the zero-length reads are compared means both files ended together.
        if (got == 0) break;
    }
    if (first != nullptr) std::fclose(first);
    if (second != nullptr) std::fclose(second);
    return same;
}

}  // namespace

// Local time to the minute. The default WriteTime, marked unknown, comes back if any of the three
// steps fails.
WriteTime WrittenAt(const WidePath& path) {
    WriteTime time;
    WIN32_FILE_ATTRIBUTE_DATA data;
    FILETIME local;
    SYSTEMTIME when;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        !FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &when)) {
        return time;
    }
    time = WriteTime{true, when.wYear, when.wMonth, when.wDay, when.wHour, when.wMinute};
    return time;
}

namespace {

// The list's text as the plugin's scan gets it.
FileIdentity ReadList(std::FILE* file, const WidePath& path, ListText& list) {
    // Identity and size come from Windows before reading. The text can be shorter than fileBytes
    // when ReadAddonText stops at a Ctrl+Z, which the end record notes with its offset.
    const FileIdentity identity = IdentityOf(file);
    list.path = Utf8FromWide(path);
    list.fileName = Utf8FromWide(FileNameOf(path));
    list.opened = true;
    list.fileBytes = identity.size;
    AddonReadEnd end;
    list.text = ReadAddonText(file, &end);
    list.stoppedAtCtrlZ = end.stoppedAtCtrlZ;
    list.ctrlZOffset = end.ctrlZOffset;
    list.written = WrittenAt(path);
    return identity;
}

void Failed(const WidePath& path, DWORD error, OpenFailure& failure, std::uint32_t& code) {
    code = error;
    failure = OpenFailureOf(error, IsFolder(path));
}

// Files beside the list's place whose names begin as the list's does: a list saved under
// another name, or with an ending Explorer hides.
void NearMisses(const WidePath& listPath, PlaceInput& place) {
    const std::string list = AddonListFileName;
    WIN32_FIND_DATAW found;
    // The pattern is the list's name up to its first dot plus "*", e.g. "foo.xml" would search
    // "foo*".
    const WidePath pattern = InFolder(FolderOf(listPath), WideFromUtf8(list.substr(0, list.find('.')) + "*"));
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = Utf8FromWide(WidePath(found.cFileName));
        // The list's own name, compared as the plugin compares file names, is not a near miss.
        if (SameFileName(name, list)) continue;
        // The first five names in the order the search returns them are kept; the rest are only
        // counted.
        if (place.nearMisses.size() < NearMissesNamed) {
            place.nearMisses.push_back(name);
        } else {
            ++place.moreNearMisses;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

PlaceInput Describe(const AddonPlace& place) {
    PlaceInput input;
    input.kind = place.kind;
    input.userFolder = place.userFolder;
    input.path = Utf8FromWide(place.path);
    input.noPath = place.noPath;
    input.lookedAt = place.lookedAt;
    input.opened = place.opened;
    // Only a place that was tried and failed gets a failure reason and a look for near misses.
    if (place.lookedAt && !place.opened) {
        Failed(place.path, place.openError, input.failure, input.error);
        NearMisses(place.path, input);
    }
    // A list the plugin never looks at, as it found one before: read, for the player to compare.
    if (!place.lookedAt && place.noPath == AddonNoPath::None) {
        if (std::FILE* file = OpenAddonFile(place.path)) {
            ReadList(file, place.path, input.unread);
            std::fclose(file);
        }
    }
    return input;
}

// The edition's places, each described, and the list the plugin opens, left open: the caller
// compares it with a list named and closes it.
std::FILE* GatherPlaces(GameEdition edition, std::vector<PlaceInput>& described, ListText& list, FileIdentity& identity,
                        WidePath& path) {
    std::vector<AddonPlace> places;
    std::FILE* opened = OpenAddonList(edition, places, true);
    for (const AddonPlace& place : places) described.push_back(Describe(place));
    for (const AddonPlace& place : places) {
        // The place marked opened names the file that OpenAddonList returned, so its text and
        // identity are read from that open stream.
        if (opened != nullptr && place.opened) {
            identity = ReadList(opened, place.path, list);
            path = place.path;
        }
    }
    return opened;
}

}  // namespace

// A folder is reported as such whatever the error code says.
OpenFailure OpenFailureOf(std::uint32_t windowsError, bool isAFolder) {
    if (isAFolder) return OpenFailure::IsAFolder;
    switch (windowsError) {
        case 2:  // ERROR_FILE_NOT_FOUND
            return OpenFailure::NotFound;
        case 3:  // ERROR_PATH_NOT_FOUND
            return OpenFailure::FolderMissing;
        case 5:  // ERROR_ACCESS_DENIED
            return OpenFailure::AccessDenied;
        case 32:  // ERROR_SHARING_VIOLATION
        case 33:  // ERROR_LOCK_VIOLATION
            return OpenFailure::InUse;
        default:
            return OpenFailure::Other;
    }
}

bool MissingOnly(OpenFailure failure) {
    return failure == OpenFailure::NotFound || failure == OpenFailure::FolderMissing;
}

void GatherCache(const WidePath& folder, bool underWine, CacheInput& cache) {
    // Read as the plugin reads it; only opened, never made.
    const WidePath path = InFolder(folder, Widen(CacheBelowPlugin));
    cache.path = Utf8FromWide(path);
    cache.opened = ReadWholeFile(path, cache.content);
    // GetLastError is taken at once, before the _wfopen below can set a new error.
    if (!cache.opened) Failed(path, GetLastError(), cache.failure, cache.error);
    // The cache is read a second time as raw bytes; `bytes` is left untouched if it cannot be
    // opened.
    if (std::FILE* file = _wfopen(path.c_str(), Widen("rb").c_str())) {
        cache.bytes = ReadToEnd(file);
        std::fclose(file);
    }
    ProbeCacheAccess(folder, underWine, cache);
}

void GatherLists(const CheckRequest& request, CheckInput& input) {
    GameInput& game = input.game;
    FileIdentity pluginIdentity;
    WidePath pluginPath;
    std::FILE* pluginList = GatherPlaces(game.edition, game.places, game.list, pluginIdentity, pluginPath);
    // With both executables present, the Enhanced edition's places are also described; its list is
    // only read, then closed.
    if (game.legacyExecutable && game.enhancedExecutable) {
        FileIdentity unused;
        WidePath unusedPath;
        std::FILE* enhanced = GatherPlaces(GameEdition::Enhanced, game.enhancedPlaces, game.enhancedList, unused, unusedPath);
        if (enhanced != nullptr) std::fclose(enhanced);
    }
    if (request.listNamed) {
        input.listNamed = true;
        input.named.path = Utf8FromWide(request.list);
        input.named.fileName = Utf8FromWide(FileNameOf(request.list));
        // Opened while the plugin's list still is: one file or two, by identity, whatever the spelling.
        if (std::FILE* file = OpenAddonFile(request.list)) {
            // The plugin's list is still open here, so identity compares the two as files. The
            // byte comparison runs only when they are different files and the plugin did open one.
            input.namedIsPluginList = SameFile(ReadList(file, request.list, input.named), pluginIdentity);
            std::fclose(file);
            input.namedHoldsPluginList =
                !input.namedIsPluginList && pluginList != nullptr && SameBytes(request.list, pluginPath);
        } else {
            Failed(request.list, GetLastError(), input.named.failure, input.named.error);
        }
    }
    // Closed only after the named list has been compared with it.
    if (pluginList != nullptr) std::fclose(pluginList);
}

void GatherFoundLists(GameInput& game) {
    FileIdentity unused;
    WidePath unusedPath;
    // The same gathering with no named list to compare, so the open list is closed at once.
    std::FILE* list = GatherPlaces(game.edition, game.places, game.list, unused, unusedPath);
    if (list != nullptr) std::fclose(list);
}
