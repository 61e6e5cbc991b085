// The cache reader's line parsing over arbitrary bytes: no crash, and the names it yields are
// exactly what a cache holding them, one per line, gives back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/skin_cache.h"
#include "catalogue/text_bytes.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "cache lines: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = ParseCacheLines(content);

    std::string unixLines;
    std::string windowsLines;
    for (const std::string& name : names) {
        if (name.empty()) Fail("empty name");
        if (name.find('\n') != std::string::npos) Fail("line feed inside a name");
        if (IsSpaceByte(name.front()) || IsSpaceByte(name.back())) Fail("name not trimmed");
        unixLines += name + "\n";
        windowsLines += name + "\r\n";
    }
    if (ParseCacheLines(unixLines) != names) Fail("names do not survive as lines");
    if (ParseCacheLines(windowsLines) != names) Fail("names do not survive as CR LF lines");
    return 0;
}
