#pragma once
// Byte-level helpers shared by the two readers of model names.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "../runtime/platform.h"

inline bool IsSpaceByte(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The text without the whitespace at either end; empty when it holds nothing else.
inline std::string_view TrimSpaces(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsSpaceByte(text[first])) ++first;
    while (first < last && IsSpaceByte(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// The rest of an open file.
std::string ReadToEnd(std::FILE* file);
// Reads a whole file in text mode; false when it cannot be opened.
bool ReadWholeFile(const WidePath& path, std::string& content);
