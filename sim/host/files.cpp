/*
 * Gives the host's file helpers their bodies: each UTF-8 path is turned into UTF-16 with
 * sim::Utf16 and handed to the wide C runtime or Win32 call. Reading, writing and stamping open
 * and close their file within the one call, so nothing is held between calls. MakeDirectories,
 * RemoveTree and FilesAt recurse through JoinPath and ParentFolder, which only rearrange strings
 * and never touch the disk. Failures come back as false or an empty result, and WindowsErrorText
 * turns a Win32 error code into text for messages.
 */
#include "files.h"

#include <windows.h>

#include <cstdio>

#include "sim/wide.h"

namespace host {

// The content is cleared only after the open succeeds, so a missing file leaves the caller's
// string as it was; reading goes on in 4096-byte chunks until fread returns 0.
bool ReadBytes(const std::string& path, std::string& content) {
    std::FILE* file = _wfopen(sim::Utf16(path).c_str(), L"rb");
    if (file == nullptr) return false;
    content.clear();
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, got);
    std::fclose(file);
    return true;
}

bool StampOf(const std::string& path, FileStamp& stamp) {
    // Access 0 opens the file only for its metadata, and sharing every mode lets the open succeed
    // while another process holds the file for writing or deleting.
    HANDLE file = CreateFileW(sim::Utf16(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!known) return false;
    // The halves are joined into one 64-bit value, e.g. high 1 and low 5 give 0x100000005; a file
    // put in place by a replace has another index, so it shows as another file even when its write
    // time matches.
    stamp.identity = static_cast<unsigned long long>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
    stamp.writeTime = static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32 |
                      info.ftLastWriteTime.dwLowDateTime;
    return true;
}

bool WriteBytes(const std::string& path, const std::string& content) {
    std::FILE* file = _wfopen(sim::Utf16(path).c_str(), L"wb");
    if (file == nullptr) return false;
    // fclose runs even after a short write, and the result is true only when every byte was
    // written and the close, which flushes, succeeded too.
    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    return std::fclose(file) == 0 && ok;
}

bool IsDirectory(const std::string& path) {
    DWORD attributes = GetFileAttributesW(sim::Utf16(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Exists(const std::string& path) { return GetFileAttributesW(sim::Utf16(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool MakeDirectories(const std::string& path) {
    // An empty path or an existing folder counts as done, which also ends the recursion.
    if (path.empty() || IsDirectory(path)) return true;
    std::string parent = ParentFolder(path);
    // Parents are made first, from the top down; the parent != path test stops the recursion at a
    // root such as "C:\", whose ParentFolder is itself.
    if (!parent.empty() && parent != path && !MakeDirectories(parent)) return false;
    // A failed CreateDirectoryW still counts as success when the folder is there afterwards.
    return CreateDirectoryW(sim::Utf16(path).c_str(), nullptr) != 0 || IsDirectory(path);
}

bool RemoveTree(const std::string& path) {
    if (!Exists(path)) return true;
    if (!IsDirectory(path)) return DeleteFileW(sim::Utf16(path).c_str()) != 0;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(sim::Utf16(JoinPath(path, "*")).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = sim::Utf8(found.cFileName);
            // A child's failure is not returned here; it surfaces as RemoveDirectoryW failing on a
            // folder that is not empty, so true means the whole tree is gone.
            if (name != "." && name != "..") RemoveTree(JoinPath(path, name));
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return RemoveDirectoryW(sim::Utf16(path).c_str()) != 0;
}

std::vector<std::string> FilesAt(const std::string& path) {
    // A plain file gives a list of itself, and a missing path gives an empty list.
    if (!IsDirectory(path)) return Exists(path) ? std::vector<std::string>{path} : std::vector<std::string>();
    std::vector<std::string> files;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(sim::Utf16(JoinPath(path, "*")).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = sim::Utf8(found.cFileName);
            if (name == "." || name == "..") continue;
            // Subfolders are expanded, so only files reach the list, in the order the search
            // returns them.
            const std::vector<std::string> below = FilesAt(JoinPath(path, name));
            files.insert(files.end(), below.begin(), below.end());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return files;
}

std::string ToWindowsPath(const std::string& path) {
    std::string out = path;
    for (char& c : out) {
        if (c == '/') c = '\\';
    }
    // Only a path that began with '/' gets the drive: "/tmp/a" becomes "Z:\tmp\a", while "a/b"
    // becomes "a\b".
    if (!path.empty() && path[0] == '/') out = "Z:" + out;
    return out;
}

std::string JoinPath(const std::string& folder, const std::string& relative) {
    std::string tail = relative;
    for (char& c : tail) {
        if (c == '/') c = '\\';
    }
    if (folder.empty()) return tail;
    // A folder that already ends in a backslash gets none added: "C:\" and "x" give "C:\x".
    if (folder.back() == '\\') return folder + tail;
    return folder + "\\" + tail;
}

std::string ParentFolder(const std::string& path) {
    std::size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos) return std::string();
    // A drive root keeps its backslash: "C:\game" gives "C:\" rather than "C:", which names the
    // drive's current folder.
    if (separator == 2 && path[1] == ':') return path.substr(0, 3);
    return path.substr(0, separator);
}

bool SamePath(const std::string& a, const std::string& b) {
    auto full = [](const std::string& path) {
        std::wstring wide = sim::Utf16(path);
        DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
        if (size == 0) return wide;
        std::wstring out(size, L'\0');
        // The first call returns the size needed including the null, and this call the length
        // without it, so the resize drops the null; a path whose first call fails is compared as
        // given.
        out.resize(GetFullPathNameW(wide.c_str(), size, &out[0], nullptr));
        return out;
    };
    const std::wstring x = full(a), y = full(b);
    return CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(), static_cast<int>(y.size()), TRUE) ==
           CSTR_EQUAL;
}

std::string WindowsErrorText(unsigned long code) {
    char buffer[256] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                  buffer, sizeof buffer, nullptr);
    // The system's texts end in a line break, which is stripped with trailing blanks, so the
    // result reads "error N (text)", or just "error N" when the system has no text for the code.
    while (length > 0 && (buffer[length - 1] == '\n' || buffer[length - 1] == '\r' || buffer[length - 1] == ' ')) {
        buffer[--length] = '\0';
    }
    return "error " + std::to_string(code) + (length > 0 ? std::string(" (") + buffer + ")" : std::string());
}

}  // namespace host
