#pragma once
// The cache file's text as model names.
#include <string>
#include <vector>

// Trimmed, blank lines left out; no game call is made.
std::vector<std::string> ParseCacheLines(const std::string& content);
