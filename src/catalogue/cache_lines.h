#pragma once
// The cache file's text as model names, and names as the cache file's bytes.
#include <string>
#include <vector>

// Trimmed, blank lines left out; no game call is made.
std::vector<std::string> ParseCacheLines(const std::string& content);

// What the cache file holds on the disk when this text is written in the platform's text mode.
std::string CacheFileBytes(const std::string& text);
