// The add-on list scan over arbitrary bytes: no crash, and the names it finds are well formed and
// survive being written back as records.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/addon_list.h"
#include "catalogue/text_bytes.h"

namespace {

void Fail(const char* what, const std::string& name) {
    std::fprintf(stderr, "add-on scan: %s (name of %zu bytes)\n", what, name.size());
    std::abort();
}

std::string AsRecord(const std::string& name) { return "<Name>" + name + "</Name><PropsName>x</PropsName>"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = ScanAddonNames(content);

    std::string records;
    for (const std::string& name : names) {
        if (name.empty()) Fail("empty name", name);
        if (IsSpaceByte(name.front()) || IsSpaceByte(name.back())) Fail("name not trimmed", name);
        if (content.find(name) == std::string::npos) Fail("name not taken from the input", name);
        records += AsRecord(name);
    }
    if (ScanAddonNames(records) != names) Fail("names do not survive as records", records);
    return 0;
}
