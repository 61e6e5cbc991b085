// The Windows functions of the native build, over the simulated game and the real file system.
// Paths arrive in Windows form; backslashes become slashes on the way to the file system.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../src/runtime/platform.h"
#include "sim/wide.h"
#include "sim/world.h"

const KNOWNFOLDERID FOLDERID_Documents = {0xFDD39AD0, 0x238F, 0x46AF, {0xAD, 0xB4, 0x6C, 0x85, 0x48, 0x03, 0x69, 0xC7}};

namespace {

std::string HostPath(const WCHAR* path) {
    std::string p = sim::Utf8(path);
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    return p;
}

void LogFileCall(const std::string& call, const WCHAR* path) {
    sim::TheWorld().fileCalls.push_back(call + " " + sim::Utf8(path));
}

// Copies a UTF-8 text out as UTF-16 like Windows: the length without the NUL when it fits, else
// the size it would need.
DWORD CopyOut(const std::string& value, LPWSTR buffer, DWORD size) {
    std::basic_string<WCHAR> wide = sim::Utf16(value);
    if (wide.size() + 1 > size) return static_cast<DWORD>(wide.size() + 1);
    std::memcpy(buffer, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    return static_cast<DWORD>(wide.size());
}

std::string ParentOf(const std::string& hostPath) {
    const std::size_t slash = hostPath.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : hostPath.substr(0, slash);
}

bool ReadOnlyForUser(const std::string& hostPath) { return sim::TheWorld().readOnlyForUser.count(hostPath) != 0; }

// A file with the read-only attribute: its host file lacks the owner's write permission.
bool ReadOnlyAttribute(const std::string& hostPath) {
    struct stat info;
    return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
}

bool Exists(const std::string& hostPath) {
    struct stat info;
    return stat(hostPath.c_str(), &info) == 0;
}

// What Windows refuses that a test run as root could do: writing a file that is read-only for
// the user, adding to a folder that is, and removing (deleting, or replacing by a move) a file
// with the read-only attribute, or one that is read-only for the user in a folder that is too.
bool MayNotWrite(const std::string& hostPath) { return ReadOnlyAttribute(hostPath) || ReadOnlyForUser(hostPath); }
bool MayNotAdd(const std::string& folder) { return ReadOnlyForUser(folder); }
bool MayNotRemove(const std::string& hostPath) {
    return ReadOnlyAttribute(hostPath) || (ReadOnlyForUser(hostPath) && ReadOnlyForUser(ParentOf(hostPath)));
}

// Held by the game, which opened it reading and shares only reading: nobody else may write it, nor
// delete, rename or replace it.
bool HeldByGame(const std::string& hostPath) { return sim::TheWorld().heldByGame.count(hostPath) != 0; }

}  // namespace

SHORT GetAsyncKeyState(int virtualKey) {
    sim::SimScope scope;
    return sim::KeyState(virtualKey);
}

DWORD GetTickCount() {
    sim::SimScope scope;
    return sim::TickCount();
}

HWND GetForegroundWindow() {
    sim::SimScope scope;
    return sim::ForegroundWindow();
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
    sim::SimScope scope;
    return sim::WindowThreadProcessId(window, processId);
}

DWORD GetCurrentProcessId() {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    ++w.focusQueries;
    return w.gameProcessId;
}

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
    sim::SimScope scope;
    const auto& env = sim::TheWorld().environment;
    auto found = env.find(sim::Utf8(name));
    if (found == env.end()) return 0;
    return CopyOut(found->second, buffer, size);
}

HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID folder, DWORD, HANDLE, PWSTR* path) {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    ++w.knownFolderLookups;
    w.fileCalls.push_back("SHGetKnownFolderPath");
    *path = nullptr;
    if (std::memcmp(&folder, &FOLDERID_Documents, sizeof folder) != 0 || w.documentsPath.empty()) return E_FAIL;
    std::basic_string<WCHAR> wide = sim::Utf16(w.documentsPath);
    *path = static_cast<PWSTR>(std::malloc((wide.size() + 1) * sizeof(WCHAR)));
    std::memcpy(*path, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    ++w.knownFolderPathsLive;
    return S_OK;
}

void CoTaskMemFree(LPVOID block) {
    sim::SimScope scope;
    if (block == nullptr) return;
    --sim::TheWorld().knownFolderPathsLive;
    std::free(block);
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleNameOrAddress, HMODULE* module) {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    w.moduleHandleExFlags = flags;
    w.moduleHandleExAddress = moduleNameOrAddress;
    if (w.moduleHandleExFails || (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) == 0) {
        *module = nullptr;
        return FALSE;
    }
    *module = w.pluginModule;
    return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    sim::SimScope scope;
    return moduleName == nullptr ? sim::TheWorld().exeModule : nullptr;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    if (w.moduleFileNameFails || size == 0) return 0;
    // No module: the process's own, its executable.
    const std::string* path = module == w.pluginModule                       ? &w.pluginPath
                              : module == w.exeModule || module == nullptr ? &w.exePath
                                                                           : nullptr;
    if (path == nullptr) return 0;
    // Like Windows: a name too long for the buffer is cut off and the size comes back.
    std::basic_string<WCHAR> wide = sim::Utf16(*path);
    std::size_t length = wide.size() < size ? wide.size() : size - 1;
    std::memcpy(fileName, wide.data(), length * sizeof(WCHAR));
    fileName[length] = 0;
    return wide.size() < size ? static_cast<DWORD>(length) : size;
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
    sim::SimScope scope;
    LogFileCall("CreateDirectoryW", path);
    if (sim::TheWorld().createDirectoryFails) return FALSE;
    if (MayNotAdd(ParentOf(HostPath(path)))) {
        sim::TheWorld().lastError = ERROR_ACCESS_DENIED;
        return FALSE;
    }
    return mkdir(HostPath(path).c_str(), 0755) == 0 ? TRUE : FALSE;
}

namespace {

// A stream the plugin opened with _wfopen. Its buffer is the C runtime's; the host file under
// it is unbuffered, so what leaves that buffer is in the file at once, and what has not left it
// is not: a power cut would lose it.
struct OpenFile {
    std::FILE* host;
    std::string path;      // as the plugin named it, in UTF-8
    std::string hostPath;
    long budget;           // bytes it may still write before the disk is full; -1: no limit
};

// By the stream the plugin holds.
std::map<std::FILE*, OpenFile*>& OpenFiles() {
    static std::map<std::FILE*, OpenFile*> files;
    return files;
}

// Windows' C runtime opens files without FILE_SHARE_DELETE: an open file is neither moved nor
// deleted, nor replaced by a move.
bool IsOpen(const std::string& hostPath) {
    for (const auto& open : OpenFiles()) {
        if (open.second->hostPath == hostPath) return true;
    }
    return false;
}

ssize_t ReadOpenFile(void* cookie, char* data, std::size_t size) {
    OpenFile* file = static_cast<OpenFile*>(cookie);
    std::size_t got = std::fread(data, 1, size, file->host);
    return got == 0 && std::ferror(file->host) ? -1 : static_cast<ssize_t>(got);
}

ssize_t WriteOpenFile(void* cookie, const char* data, std::size_t size) {
    OpenFile* file = static_cast<OpenFile*>(cookie);
    if (file->budget >= 0 && static_cast<long>(size) > file->budget) {
        std::size_t part = static_cast<std::size_t>(file->budget);
        std::fwrite(data, 1, part, file->host);
        file->budget = 0;
        errno = ENOSPC;
        return part > 0 ? static_cast<ssize_t>(part) : -1;
    }
    if (file->budget >= 0) file->budget -= static_cast<long>(size);
    return static_cast<ssize_t>(std::fwrite(data, 1, size, file->host));
}

int SeekOpenFile(void* cookie, off64_t* position, int whence) {
    OpenFile* file = static_cast<OpenFile*>(cookie);
    if (fseeko(file->host, *position, whence) != 0) return -1;
    *position = ftello(file->host);
    return 0;
}

int CloseOpenFile(void* cookie) {
    sim::SimScope scope;
    OpenFile* file = static_cast<OpenFile*>(cookie);
    sim::TheWorld().fileCalls.push_back("fclose " + file->path);
    for (auto it = OpenFiles().begin(); it != OpenFiles().end(); ++it) {
        if (it->second == file) {
            OpenFiles().erase(it);
            break;
        }
    }
    int result = std::fclose(file->host);
    delete file;
    return result;
}

std::string MoveFlags(DWORD flags) {
    std::string out;
    auto name = [&](DWORD flag, const char* text) {
        if ((flags & flag) == 0) return;
        out += (out.empty() ? "" : "|") + std::string(text);
        flags &= ~flag;
    };
    name(MOVEFILE_REPLACE_EXISTING, "MOVEFILE_REPLACE_EXISTING");
    name(MOVEFILE_WRITE_THROUGH, "MOVEFILE_WRITE_THROUGH");
    if (flags != 0 || out.empty()) {
        char rest[16];
        std::snprintf(rest, sizeof rest, "0x%X", static_cast<unsigned>(flags));
        out += (out.empty() ? "" : "|") + std::string(rest);
    }
    return out;
}

}  // namespace

namespace {

// The Windows error for a failed call on a path, as Windows would give it.
DWORD WindowsError(int error, const std::string& hostPath) {
    switch (error) {
        case ENOENT: {
            const std::size_t slash = hostPath.find_last_of('/');
            struct stat folder;
            const bool folderThere = slash == std::string::npos || stat(hostPath.substr(0, slash).c_str(), &folder) == 0;
            return folderThere ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
        }
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EISDIR:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        default:
            return 31;  // ERROR_GEN_FAILURE
    }
}

}  // namespace

// The C runtime's wide fopen sees Windows paths; faults can be injected here.
std::FILE* _wfopen(const WCHAR* path, const WCHAR* mode) {
    sim::SimScope scope;
    std::string narrowMode = sim::Utf8(mode);
    LogFileCall("_wfopen(" + narrowMode + ")", path);
    std::string hostPath = HostPath(path);
    sim::World& w = sim::TheWorld();
    if (!w.failOpenContaining.empty() && hostPath.find(w.failOpenContaining) != std::string::npos &&
        (w.failOpenMode.empty() || w.failOpenMode == narrowMode)) {
        errno = EACCES;
        w.lastError = w.failOpenError;
        return nullptr;
    }
    // Windows opens no folder as a file; Linux would, for reading.
    struct stat info;
    if (stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EACCES;
        w.lastError = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    const bool writes = narrowMode.find_first_of("wa+") != std::string::npos;
    if (writes && HeldByGame(hostPath)) {
        errno = EACCES;
        w.lastError = ERROR_SHARING_VIOLATION;
        return nullptr;
    }
    if (writes && (Exists(hostPath) ? MayNotWrite(hostPath) : MayNotAdd(ParentOf(hostPath)))) {
        errno = EACCES;
        w.lastError = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    std::FILE* host = std::fopen(hostPath.c_str(), narrowMode.c_str());
    if (host == nullptr) {
        w.lastError = WindowsError(errno, hostPath);
        return nullptr;
    }
    std::setvbuf(host, nullptr, _IONBF, 0);
    OpenFile* file = new OpenFile{host, sim::Utf8(path), hostPath, narrowMode[0] == 'r' ? -1 : w.failWriteAfterBytes};
    cookie_io_functions_t io = {ReadOpenFile, WriteOpenFile, SeekOpenFile, CloseOpenFile};
    std::FILE* stream = fopencookie(file, narrowMode.c_str(), io);
    if (stream == nullptr) {
        std::fclose(host);
        delete file;
        return nullptr;
    }
    OpenFiles()[stream] = file;
    return stream;
}

int _fileno(std::FILE* file) {
    auto found = OpenFiles().find(file);
    return found != OpenFiles().end() ? fileno(found->second->host) : fileno(file);
}

int _commit(int descriptor) {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    const OpenFile* file = nullptr;
    for (const auto& open : OpenFiles()) {
        if (fileno(open.second->host) == descriptor) file = open.second;
    }
    w.fileCalls.push_back("_commit " + (file != nullptr ? file->path : "(a descriptor of no open file)"));
    if (w.commitFails || file == nullptr) {
        errno = w.commitFails ? EIO : EBADF;
        return -1;
    }
    // What a power cut now would leave: the bytes that have reached the file, not those still
    // in the C runtime's buffer.
    std::string& disk = w.committed[file->path];
    disk.clear();
    if (std::FILE* view = std::fopen(file->hostPath.c_str(), "rb")) {
        char chunk[4096];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, view)) > 0) disk.append(chunk, got);
        std::fclose(view);
    }
    return 0;
}

BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags) {
    sim::SimScope scope;
    sim::TheWorld().fileCalls.push_back("MoveFileExW " + sim::Utf8(existingName) + " -> " + sim::Utf8(newName) +
                                        " flags=" + MoveFlags(flags));
    if (sim::TheWorld().moveFileFails) return FALSE;
    std::string from = HostPath(existingName);
    std::string to = HostPath(newName);
    if (IsOpen(from) || IsOpen(to) || HeldByGame(from) || HeldByGame(to)) {
        sim::TheWorld().lastError = ERROR_SHARING_VIOLATION;
        return FALSE;
    }
    // Wine moves a file over a read-only one all the same; Windows does not.
    const bool replaceRefused = sim::TheWorld().underWine ? ReadOnlyForUser(to) && ReadOnlyForUser(ParentOf(to)) : MayNotRemove(to);
    if (MayNotRemove(from) || (Exists(to) ? replaceRefused : MayNotAdd(ParentOf(to)))) {
        sim::TheWorld().lastError = ERROR_ACCESS_DENIED;
        return FALSE;
    }
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0 && access(to.c_str(), F_OK) == 0) return FALSE;
    return std::rename(from.c_str(), to.c_str()) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileW(LPCWSTR fileName) {
    sim::SimScope scope;
    LogFileCall("DeleteFileW", fileName);
    std::string path = HostPath(fileName);
    if (IsOpen(path) || HeldByGame(path)) {
        sim::TheWorld().lastError = ERROR_SHARING_VIOLATION;
        return FALSE;
    }
    if (MayNotRemove(path)) {
        sim::TheWorld().lastError = ERROR_ACCESS_DENIED;
        return FALSE;
    }
    return unlink(path.c_str()) == 0 ? TRUE : FALSE;
}

int sprintf_s(char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    // MSVC's runtime refuses a line that does not fit rather than cutting it.
    if (written < 0 || static_cast<std::size_t>(written) >= size) {
        if (size > 0) buffer[0] = '\0';
        return -1;
    }
    return written;
}

std::intptr_t _get_osfhandle(int descriptor) { return descriptor; }

DWORD GetLastError() { return sim::TheWorld().lastError; }

DWORD GetFileAttributesW(LPCWSTR fileName) {
    sim::SimScope scope;
    const std::string hostPath = HostPath(fileName);
    struct stat info;
    if (stat(hostPath.c_str(), &info) != 0) {
        sim::TheWorld().lastError = WindowsError(errno, hostPath);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(info.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    return ReadOnlyAttribute(hostPath) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}

// A security descriptor that names its file; AccessCheck answers from the world's access rights.
BOOL GetFileSecurityW(LPCWSTR fileName, SECURITY_INFORMATION, PSECURITY_DESCRIPTOR descriptor, DWORD size,
                      DWORD* needed) {
    sim::SimScope scope;
    const std::string hostPath = HostPath(fileName);
    if (!Exists(hostPath)) {
        sim::TheWorld().lastError = WindowsError(ENOENT, hostPath);
        *needed = 0;
        return FALSE;
    }
    *needed = static_cast<DWORD>(hostPath.size() + 1);
    if (size < *needed) {
        sim::TheWorld().lastError = 122;  // ERROR_INSUFFICIENT_BUFFER
        return FALSE;
    }
    std::memcpy(descriptor, hostPath.c_str(), hostPath.size() + 1);
    return TRUE;
}

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1)); }

BOOL OpenProcessToken(HANDLE, DWORD, HANDLE* token) {
    *token = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x70));
    return TRUE;
}

BOOL DuplicateToken(HANDLE token, SECURITY_IMPERSONATION_LEVEL, HANDLE* duplicate) {
    *duplicate = token;
    return TRUE;
}

BOOL AccessCheck(PSECURITY_DESCRIPTOR descriptor, HANDLE, DWORD desired, GENERIC_MAPPING*, PRIVILEGE_SET*, DWORD*,
                 DWORD* granted, BOOL* status) {
    sim::SimScope scope;
    const DWORD changes = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE;
    const bool allowed = !ReadOnlyForUser(static_cast<const char*>(descriptor)) || (desired & changes) == 0;
    *granted = allowed ? desired : 0;
    *status = allowed ? TRUE : FALSE;
    return TRUE;
}

BOOL CloseHandle(HANDLE) { return TRUE; }

// The volume and the file index are the device and the inode: one file, one identity, whatever
// path names it.
BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* information) {
    sim::SimScope scope;
    struct stat info;
    if (fstat(static_cast<int>(reinterpret_cast<std::intptr_t>(file)), &info) != 0) {
        sim::TheWorld().lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    *information = BY_HANDLE_FILE_INFORMATION{};
    information->dwFileAttributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    information->dwVolumeSerialNumber = static_cast<DWORD>(info.st_dev);
    const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
    information->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    information->nFileSizeLow = static_cast<DWORD>(size);
    information->nNumberOfLinks = static_cast<DWORD>(info.st_nlink);
    const std::uint64_t index = static_cast<std::uint64_t>(info.st_ino);
    information->nFileIndexHigh = static_cast<DWORD>(index >> 32);
    information->nFileIndexLow = static_cast<DWORD>(index);
    return TRUE;
}

namespace {

// A folder's names that match a search's pattern, handed out one by one.
struct FileSearch {
    std::string folder;
    std::vector<std::string> names;
    std::size_t next = 0;
};

bool NextFound(FileSearch& search, WIN32_FIND_DATAW* found) {
    if (search.next >= search.names.size()) {
        sim::TheWorld().lastError = ERROR_NO_MORE_FILES;
        return false;
    }
    const std::string& name = search.names[search.next++];
    *found = WIN32_FIND_DATAW{};
    struct stat info;
    const bool folder = stat((search.folder + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    found->dwFileAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    std::basic_string<WCHAR> wide = sim::Utf16(name);
    wide.resize(std::min<std::size_t>(wide.size(), MAX_PATH - 1));
    std::memcpy(found->cFileName, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    return true;
}

}  // namespace

// Names match as Windows matches them: * and ?, letter case aside.
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* found) {
    sim::SimScope scope;
    const std::string hostPattern = HostPath(pattern);
    const std::size_t slash = hostPattern.find_last_of('/');
    FileSearch* search = new FileSearch;
    search->folder = slash == std::string::npos ? "." : hostPattern.substr(0, slash);
    const std::string namePattern = slash == std::string::npos ? hostPattern : hostPattern.substr(slash + 1);
    DIR* folder = opendir(search->folder.c_str());
    if (folder == nullptr) {
        sim::TheWorld().lastError = WindowsError(errno, hostPattern);
        delete search;
        return INVALID_HANDLE_VALUE;
    }
    while (const dirent* entry = readdir(folder)) {
        if (fnmatch(namePattern.c_str(), entry->d_name, FNM_CASEFOLD) == 0) search->names.push_back(entry->d_name);
    }
    closedir(folder);
    std::sort(search->names.begin(), search->names.end());
    if (!NextFound(*search, found)) {
        sim::TheWorld().lastError = ERROR_FILE_NOT_FOUND;
        delete search;
        return INVALID_HANDLE_VALUE;
    }
    return search;
}

BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* found) {
    sim::SimScope scope;
    return NextFound(*static_cast<FileSearch*>(search), found) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE search) {
    sim::SimScope scope;
    delete static_cast<FileSearch*>(search);
    return TRUE;
}
