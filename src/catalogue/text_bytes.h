#pragma once
// Byte-level helpers shared by the two readers of model names.
#include <cctype>
#include <cstdio>
#include <string>

#include "../runtime/platform.h"

inline bool IsSpaceByte(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The rest of an open file.
std::string ReadToEnd(std::FILE* file);
// Reads a whole file in text mode; false when it cannot be opened.
bool ReadWholeFile(const WidePath& path, std::string& content);
