/*
 * Turns the cache file's text into model names, one a line, and a line-feed text into the bytes
 * its text-mode write leaves on the disk, each line feed becoming TextModeLineEnd.
 */
#include "cache_lines.h"

#include "../runtime/platform.h"
#include "text_bytes.h"

std::vector<std::string> ParseCacheLines(const std::string& content) {
    std::vector<std::string> names;
    std::size_t lineStart = 0;
    while (lineStart < content.size()) {
        std::size_t lineEnd = content.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = content.size();
        // isspace takes '\r' too: a line ending in "\r\n" loses it here.
        const std::string_view name = TrimSpaces(std::string_view(content).substr(lineStart, lineEnd - lineStart));
        // Past the line feed; a last line without one sets lineStart to size + 1, ending the loop,
        // and a closing line feed adds no empty name.
        lineStart = lineEnd + 1;
        if (!name.empty()) names.emplace_back(name);
    }
    return names;
}

std::string CacheFileBytes(const std::string& text) {
    std::string bytes;
    // An eighth more than the text, as each line end may grow.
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
