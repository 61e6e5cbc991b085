#include "skin_cache.h"

#include <cstdio>

#include "../runtime/natives.h"
#include "catalogue.h"
#include "text_bytes.h"

std::vector<std::string> ParseCacheLines(const std::string& content) {
    std::vector<std::string> names;
    std::size_t lineStart = 0;
    while (lineStart < content.size()) {
        std::size_t lineEnd = content.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = content.size();
        std::size_t first = lineStart;
        std::size_t last = lineEnd;
        lineStart = lineEnd + 1;
        while (first < last && IsSpaceByte(content[first])) ++first;
        if (first == last) continue;
        // content[first] is not whitespace, so this stops at it at the latest.
        while (content[last - 1] == '\r' || IsSpaceByte(content[last - 1])) --last;
        names.push_back(content.substr(first, last - first));
    }
    return names;
}

std::string GetCacheFilePath() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&GetCacheFilePath), &module);
    if (module == nullptr) module = GetModuleHandleA(nullptr);

    char fileName[260];
    // Without a file name there is no folder we know to be ours: better no cache than one
    // written wherever the game's working folder happens to be.
    if (GetModuleFileNameA(module, fileName, sizeof fileName) == 0) return std::string();
    fileName[sizeof fileName - 1] = '\0';

    std::string prefix(fileName);
    std::size_t separator = prefix.find_last_of("\\/");
    if (separator != std::string::npos) prefix.erase(separator + 1);

    CreateDirectoryA((prefix + "scripts").c_str(), nullptr);
    CreateDirectoryA((prefix + "scripts\\config").c_str(), nullptr);
    return prefix + "scripts\\config\\_Pellucan.ini";
}

void ReadSkinCache() {
    std::string path = GetCacheFilePath();
    if (path.empty()) return;
    std::string content;
    if (!ReadWholeFile(path, content)) return;
    for (const std::string& name : ParseCacheLines(content)) AddModelEntry(name, GET_HASH_KEY(name.c_str()));
}

void WriteSkinCache(const std::vector<std::string>& names) {
    std::string path = GetCacheFilePath();
    if (path.empty()) return;

    // The old cache is replaced only by a complete new one, so a failed write loses nothing.
    std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr) return;
    for (const std::string& name : names) {
        // One name per line: a name holding a line feed would be read back as other names.
        if (name.find('\n') != std::string::npos) continue;
        std::fwrite(name.data(), 1, name.size(), file);
        std::fputc('\n', file);
    }
    // The error flag is sticky, and the close flushes what is still buffered.
    bool written = std::ferror(file) == 0;
    if (std::fclose(file) != 0) written = false;
    if (!written || !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
    }
}
