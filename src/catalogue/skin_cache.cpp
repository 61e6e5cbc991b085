#include "skin_cache.h"

#include <cstdio>
#include <cstring>

#include "cache_lines.h"
#include "file_names.h"
#include "text_bytes.h"

WidePath MakeCacheFolders() {
    HMODULE module = nullptr;
    // Given an address or nothing, the narrow functions take no path.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&MakeCacheFolders), &module);
    if (module == nullptr) module = GetModuleHandleA(nullptr);

    WCHAR fileName[PluginFileNameUnits];
    const DWORD size = sizeof fileName / sizeof fileName[0];
    // Without a file name there is no folder we know to be ours: better no cache than one
    // written wherever the game's working folder happens to be. A full buffer holds a name cut
    // off, whose folder would be some parent of the game's.
    DWORD length = GetModuleFileNameW(module, fileName, size);
    if (length == 0 || length >= size) return WidePath();

    WidePath prefix(fileName, length);
    std::size_t separator = prefix.find_last_of(Widen("\\/"));
    if (separator != WidePath::npos) prefix.erase(separator + 1);

    CreateDirectoryW((prefix + Widen(CacheOuterFolder)).c_str(), nullptr);
    CreateDirectoryW((prefix + Widen(CacheFolder)).c_str(), nullptr);
    return prefix + Widen(CacheBelowPlugin);
}

std::vector<std::string> ReadSkinCache(const WidePath& path) {
    std::string content;
    if (path.empty() || !ReadWholeFile(path, content)) return std::vector<std::string>();
    return ParseCacheLines(content);
}

namespace {

struct OldCache {
    bool opened = false;
    bool holds = false;
};

// Whether the file holds exactly `bytes`, read in binary a chunk at a time.
OldCache Compare(const WidePath& path, const std::string& bytes) {
    OldCache old;
    std::FILE* file = _wfopen(path.c_str(), Widen("rb").c_str());
    if (file == nullptr) return old;
    old.opened = true;
    char chunk[4096];
    std::size_t at = 0;
    bool same = true;
    while (same) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (got == 0) break;
        same = got <= bytes.size() - at && std::memcmp(chunk, bytes.data() + at, got) == 0;
        at += got;
    }
    old.holds = same && at == bytes.size() && std::ferror(file) == 0;
    std::fclose(file);
    return old;
}

}  // namespace

CacheAccess WriteSkinCache(const WidePath& path, const std::string& text) {
    CacheAccess access;
    if (path.empty()) {
        access.pathFits = false;
        return access;
    }
    // Most starts find the names of the last one: a cache that already holds them is left alone,
    // with no write, no flush to the disk and no replace.
    const OldCache old = Compare(path, CacheFileBytes(text));
    access.readable = old.opened;
    access.holdsNames = old.holds;
    if (old.holds) return access;

    WidePath temporary = path + Widen(CacheTemporarySuffix);
    std::FILE* file = _wfopen(temporary.c_str(), Widen("w").c_str());
    if (file == nullptr) {
        access.replaceable = false;
        return access;
    }
    std::fwrite(text.data(), 1, text.size(), file);
    // The error flag is sticky. The data must be on the disk before the move makes the file the
    // cache: the move's write-through covers the move, not the data, and a power cut would leave
    // an empty cache.
    bool written = std::fflush(file) == 0 && std::ferror(file) == 0 && _commit(_fileno(file)) == 0;
    if (std::fclose(file) != 0) written = false;
    access.replaceable = written && MoveFileExW(temporary.c_str(), path.c_str(),
                                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!access.replaceable) DeleteFileW(temporary.c_str());
    return access;
}
