/*
 * Reads a file into a string 4096 bytes at a time; ReadWholeFile opens it in text mode and leaves
 * content untouched when the open fails.
 */
#include "text_bytes.h"

std::string ReadToEnd(std::FILE* file) {
    std::string content;
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, got);
    return content;
}

bool ReadWholeFile(const WidePath& path, std::string& content) {
    std::FILE* file = _wfopen(path.c_str(), Widen("r").c_str());
    if (file == nullptr) return false;
    content = ReadToEnd(file);
    std::fclose(file);
    return true;
}
