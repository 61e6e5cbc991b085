#include "cache_probe.h"

#include <vector>

#include "catalogue/file_names.h"
#include "paths.h"
#include "runtime/wide_text.h"

namespace {

// Whether this user's access rights grant `access` on the file or folder, by Windows' own check
// against its security descriptor. When Windows cannot tell, the plugin is not held back.
bool UserMay(const WidePath& path, DWORD access) {
    const SECURITY_INFORMATION parts = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD size = 0;
    GetFileSecurityW(path.c_str(), parts, nullptr, 0, &size);
    if (size == 0) return true;
    std::vector<unsigned char> descriptor(size);
    if (!GetFileSecurityW(path.c_str(), parts, descriptor.data(), size, &size)) return true;
    HANDLE process = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &process)) return true;
    HANDLE token = nullptr;
    const BOOL duplicated = DuplicateToken(process, SecurityImpersonation, &token);
    CloseHandle(process);
    if (!duplicated) return true;
    GENERIC_MAPPING mapping = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    PRIVILEGE_SET privileges;
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = TRUE;
    const BOOL checked =
        AccessCheck(descriptor.data(), token, access, &mapping, &privileges, &privilegesSize, &granted, &allowed);
    CloseHandle(token);
    return !checked || allowed;
}

void Blocked(CacheInput& cache, CacheBlock block, const WidePath& at) {
    cache.access.replaceable = false;
    cache.access.block = block;
    cache.blocker = Utf8FromWide(at);
}

// The nearest folder that exists on the way to scripts\config, and whether the rest can be made.
bool FoldersCanBeMade(const WidePath& gameFolder, CacheInput& cache) {
    const WidePath outer = InFolder(gameFolder, Widen(CacheOuterFolder));
    const WidePath folder = InFolder(gameFolder, Widen(CacheFolder));
    for (const WidePath& path : {outer, folder}) {
        if (Exists(path) && !IsFolder(path)) {
            Blocked(cache, CacheBlock::FolderCannotBeMade, path);
            return false;
        }
    }
    if (IsFolder(folder)) return true;
    // A folder the plugin makes is its own: only the first one made asks anything of Windows.
    const WidePath parent = IsFolder(outer) ? outer : gameFolder;
    if (!UserMay(parent, FILE_ADD_SUBDIRECTORY)) {
        Blocked(cache, CacheBlock::FolderDenied, parent);
        return false;
    }
    return true;
}

}  // namespace

void ProbeCacheAccess(const WidePath& gameFolder, bool underWine, CacheInput& cache) {
    cache.access = CacheAccess();
    cache.access.readable = cache.opened;
    if (InFolder(gameFolder, Widen(PluginFileName)).size() >= PluginFileNameUnits) {
        cache.access.pathFits = false;
        cache.access.block = CacheBlock::NoPath;
        return;
    }
    const WidePath folder = InFolder(gameFolder, Widen(CacheFolder));
    const WidePath file = InFolder(gameFolder, Widen(CacheBelowPlugin));
    const WidePath temporary = file + Widen(CacheTemporarySuffix);
    if (!FoldersCanBeMade(gameFolder, cache)) return;
    const bool folderThere = IsFolder(folder);

    // The new cache, written under its temporary name: a new file there, or one truncated.
    const DWORD temporaryAttributes = GetFileAttributesW(temporary.c_str());
    if (temporaryAttributes != INVALID_FILE_ATTRIBUTES) {
        if ((temporaryAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0 ||
            !UserMay(temporary, FILE_WRITE_DATA)) {
            Blocked(cache, CacheBlock::TemporaryInTheWay, temporary);
            return;
        }
    } else if (folderThere && !UserMay(folder, FILE_ADD_FILE)) {
        Blocked(cache, CacheBlock::FolderDenied, folder);
        return;
    }

    // Then moved over the old one, which Windows replaces only when it may delete it.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        cache.access.readable = false;
        Blocked(cache, CacheBlock::FileIsAFolder, file);
    } else if ((attributes & FILE_ATTRIBUTE_READONLY) != 0 && !underWine) {
        Blocked(cache, CacheBlock::FileReadOnly, file);
    } else if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        cache.readOnlyUnheeded = true;
    } else if (!UserMay(file, DELETE) && !UserMay(folder, FILE_DELETE_CHILD)) {
        Blocked(cache, CacheBlock::FileDenied, file);
    }
}
