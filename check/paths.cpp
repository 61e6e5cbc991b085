/*
 * Joins and splits paths as plain strings, taking both backslash and slash as separators, and asks
 * Windows what lies at a path through its file attributes. Only IsFolder, IsFile and Exists touch
 * the disk. InFolder adds a backslash only when the folder is not empty and does not already end
 * in a separator, so "C:\Games" and "C:\Games\" both give "C:\Games\name".
 */
#include "paths.h"

namespace {

bool IsSeparator(WCHAR c) { return c == '\\' || c == '/'; }

}  // namespace

WidePath InFolder(WidePath folder, const WidePath& name) {
    if (!folder.empty() && !IsSeparator(folder.back())) folder += '\\';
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

std::string FolderPart(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

bool IsAbsolute(const WidePath& path) {
    return (!path.empty() && IsSeparator(path[0])) || (path.size() > 1 && path[1] == ':');
}

// Stops at a separator just after a colon, so "C:\" keeps its root, and at one character, so "\"
// stays; "C:\Games\\" becomes "C:\Games".
WidePath WithoutEndSeparators(WidePath folder) {
    while (folder.size() > 1 && IsSeparator(folder.back()) && folder[folder.size() - 2] != ':') folder.pop_back();
    return folder;
}

bool IsFolder(const WidePath& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsFile(const WidePath& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Exists(const WidePath& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
