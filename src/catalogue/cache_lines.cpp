#include "cache_lines.h"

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
