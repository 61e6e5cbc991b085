#include "skin_cache.h"

#include <cstdio>
#include <cstring>

#include "../runtime/natives.h"
#include "cache_lines.h"
#include "catalogue.h"
#include "file_names.h"
#include "text_bytes.h"

WidePath GetCacheFilePath() {
    HMODULE module = nullptr;
    // Given an address or nothing, the narrow functions take no path.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&GetCacheFilePath), &module);
    if (module == nullptr) module = GetModuleHandleA(nullptr);

    WCHAR fileName[260];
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

void ReadSkinCache() {
    WidePath path = GetCacheFilePath();
    if (path.empty()) return;
    std::string content;
    if (!ReadWholeFile(path, content)) return;
    for (const std::string& name : ParseCacheLines(content)) AddModelEntry(name, GET_HASH_KEY(name.c_str()));
}

namespace {

// The bytes that text mode puts on the disk for `text`.
std::string OnTheDisk(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n') {
            bytes += TextModeLineEnd;
        } else {
            bytes += c;
        }
    }
    return bytes;
}

// Whether the file holds exactly `bytes`; false when it cannot be read.
bool FileHolds(const WidePath& path, const std::string& bytes) {
    std::FILE* file = _wfopen(path.c_str(), Widen("rb").c_str());
    if (file == nullptr) return false;
    char chunk[4096];
    std::size_t at = 0;
    bool same = true;
    while (same) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (got == 0) break;
        same = got <= bytes.size() - at && std::memcmp(chunk, bytes.data() + at, got) == 0;
        at += got;
    }
    same = same && at == bytes.size() && std::ferror(file) == 0;
    std::fclose(file);
    return same;
}

}  // namespace

void WriteSkinCache(const std::vector<std::string>& names) {
    WidePath path = GetCacheFilePath();
    if (path.empty()) return;

    std::string text;
    for (const std::string& name : names) {
        // One name per line: a name holding a line feed would be read back as other names.
        if (name.find('\n') != std::string::npos) continue;
        text += name;
        text += '\n';
    }
    // Most starts find the names of the last one: a cache that already holds them is left alone,
    // with no write, no flush to the disk and no replace.
    if (FileHolds(path, OnTheDisk(text))) return;

    // The old cache is replaced only by a complete new one, so a failed write loses nothing.
    WidePath temporary = path + Widen(".tmp");
    std::FILE* file = _wfopen(temporary.c_str(), Widen("w").c_str());
    if (file == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file);
    // The error flag is sticky. The data must be on the disk before the move makes the file the
    // cache: the move's write-through covers the move, not the data, and a power cut would leave
    // an empty cache.
    bool written = std::fflush(file) == 0 && std::ferror(file) == 0 && _commit(_fileno(file)) == 0;
    if (std::fclose(file) != 0) written = false;
    if (!written ||
        !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
    }
}
