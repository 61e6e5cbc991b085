// The whole catalogue build over the simulated game, with the add-on list and the cache file taken
// from the input, and with failures of the file system and of the platform calls. After every
// build: the catalogue holds what its sources allow and nothing else, and the cache file holds
// either exactly the names that the import accepted (one per line) or its old bytes, never a
// part of either, and no temporary file is left beside it.
//
// Input: byte 0 flags, byte 1 faults, byte 2 the write budget, bytes 3-4 the length of the
// add-on list (little end first), then the add-on list, then the old cache file.
//   flags  bit 0  the add-on list exists
//          bit 1  the cache file exists before the build
//          bit 2  USERPROFILE is unset
//          bits 3-7  the game rejects the model of the built-in table's first to fifth model row
//   faults bit 0  files opened for writing fail after (write budget x 3) bytes
//          bit 1  replacing the cache by the temporary file fails
//          bit 2  folders cannot be created
//          bit 3  the cache file (and its temporary) cannot be opened
//          bit 4  the add-on list cannot be opened
//          bit 5  the plugin's module file name cannot be had
//          bit 6  the plugin's module handle cannot be had (the game's folder is the same here)
//          bit 7  the temporary file's data cannot be committed to the disk
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalogue/addon_list.h"
#include "catalogue/builtin_rows.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_build.h"
#include "catalogue/skin_cache.h"
#include "catalogue/text_bytes.h"
#include "sim/player_disk.h"
#include "sim/world.h"
#include "plain_text_mode.h"

namespace {


void RemoveDisk();

const sim::PlayerDisk& TheDisk() {
    // Never destroyed: the clean-up at exit still needs the paths.
    static const sim::PlayerDisk* const disk = [] {
        sim::PlayerDisk* d = new sim::PlayerDisk(sim::MakePlayerDisk("fuzz"));
        std::atexit(RemoveDisk);
        return d;
    }();
    return *disk;
}

void RemoveDisk() { sim::RemovePlayerDisk(TheDisk()); }

// The fault knobs act on every _wfopen in the process; they stay on only while the build runs.
void ClearFaults() {
    sim::World& w = sim::TheWorld();
    w.failWriteAfterBytes = -1;
    w.failOpenContaining.clear();
}

void Fail(const char* what) {
    ClearFaults();
    std::fprintf(stderr, "catalogue build: %s\n", what);
    std::abort();
}

// What the game makes of a name: it hashes the text up to the first NUL.
std::uint32_t GameHash(const std::string& name) { return sim::HashKey(name.c_str()); }

// The game knows most names it is offered; some it rejects, in either of its two checks.
void Offer(sim::World& w, const std::string& name) {
    const std::string text = name.c_str();
    if (text.empty()) return;
    const std::uint32_t hash = sim::HashKey(text);
    if (w.models.count(hash) != 0 || hash % 4 == 0) return;
    sim::Model& m = w.AddModel(text);
    m.valid = hash % 8 != 2;
    m.inCdImage = hash % 8 != 3;
}

bool Accepts(sim::World& w, const std::string& name) {
    auto found = w.models.find(GameHash(name));
    return found != w.models.end() && found->second.valid && found->second.inCdImage;
}

std::vector<std::string> SplitLines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) Fail("cache file does not end in a line feed");
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const sim::PlayerDisk& disk = TheDisk();
    const std::uint8_t flags = data[0];
    const std::uint8_t faults = data[1];
    const long writeBudget = 3L * data[2];
    const std::size_t addonLength = data[3] | static_cast<std::size_t>(data[4]) << 8;
    const char* rest = reinterpret_cast<const char*>(data + 5);
    const std::size_t restSize = size - 5;
    const std::string addonList(rest, addonLength < restSize ? addonLength : restSize);
    const std::string oldCache(rest + addonList.size(), restSize - addonList.size());
    const bool listExists = (flags & 1) != 0;
    const bool cacheExists = (flags & 2) != 0;
    const bool profileSet = (flags & 4) == 0;
    const bool writeFails = (faults & 1) != 0;
    const bool moveFails = (faults & 2) != 0;
    const bool folderFails = (faults & 4) != 0;
    const bool cacheOpenFails = (faults & 8) != 0;
    const bool listOpenFails = (faults & 16) != 0 && !cacheOpenFails;
    const bool fileNameFails = (faults & 32) != 0;
    const bool commitFails = (faults & 128) != 0;

    std::error_code ignored;
    std::filesystem::remove_all(disk.gameDir + "/scripts", ignored);
    std::filesystem::remove(disk.addonListPath, ignored);
    if (listExists) sim::WriteDiskFile(disk.addonListPath, addonList);
    if (cacheExists) {
        std::filesystem::create_directories(disk.gameDir + "/scripts/config");
        sim::WriteDiskFile(disk.cachePath, oldCache);
    }

    sim::ResetWorld();
    sim::World& w = sim::TheWorld();
    w.logCalls = false;
    sim::UsePlayerDisk(disk, sim::DocumentsLookup::Fails);
    if (!profileSet) w.environment.erase("USERPROFILE");
    if (writeFails) w.failWriteAfterBytes = writeBudget;
    w.moveFileFails = moveFails;
    w.commitFails = commitFails;
    w.createDirectoryFails = folderFails;
    if (cacheOpenFails) w.failOpenContaining = "_Pellucan.ini";
    if (listOpenFails) w.failOpenContaining = "ap_m.xml";
    w.moduleFileNameFails = fileNameFails;
    w.moduleHandleExFails = (faults & 64) != 0;
    int modelRow = 0;
    for (const BuiltInRow& row : BuiltInRows) {
        if (row.isPatch) continue;
        if (modelRow < 5 && (flags & (8 << modelRow)) != 0) w.models[sim::HashKey(row.modelName)].valid = false;
        ++modelRow;
    }
    // The plugin reads the list as text mode does: CR LF as LF, nothing from a 0x1A on.
    const std::vector<std::string> scanned = ScanAddonNames(PlainTextMode(addonList));
    for (const std::string& name : scanned) Offer(w, name);
    for (const std::string& name : ParseCacheLines(oldCache)) Offer(w, name);

    SkinCatalogue.clear();
    BuildSkinCatalogue();
    ClearFaults();

    // What the import must have accepted, and the catalogue that the three sources make.
    const bool listRead = listExists && profileSet && !listOpenFails;
    std::vector<std::string> accepted;
    std::vector<std::string> expectedNames;
    std::set<std::uint32_t> listed;
    auto offerEntry = [&](const std::string& name) {
        if (Accepts(w, name) && listed.insert(GameHash(name)).second) expectedNames.push_back(name);
    };
    std::vector<std::string> patchNames;
    for (const BuiltInRow& row : BuiltInRows) {
        if (row.isPatch) {
            expectedNames.push_back(row.displayName);
            patchNames.push_back(row.displayName);
        } else if (Accepts(w, row.modelName) && listed.insert(GameHash(row.modelName)).second) {
            expectedNames.push_back(row.displayName);
        }
    }
    if (listRead) {
        for (const std::string& name : scanned) {
            if (!Accepts(w, name)) continue;
            // A name holding a line feed cannot be one line of the cache; it stays out of it.
            if (name.find('\n') == std::string::npos) accepted.push_back(name);
            offerEntry(name);
        }
    }
    std::string written;
    for (const std::string& name : accepted) written += name + "\n";
    const bool cacheReachable = !fileNameFails && !cacheOpenFails && (cacheExists || !folderFails);
    const bool cacheReplaced =
        listRead && cacheReachable && !moveFails && !commitFails && (!writeFails || static_cast<long>(written.size()) <= writeBudget);
    std::string cacheNow;
    const bool cacheNowExists = sim::ReadDiskFile(disk.cachePath, cacheNow);
    if (expectedNames.size() <= static_cast<std::size_t>(CacheReadThreshold) && cacheNowExists && cacheReachable) {
        for (const std::string& name : ParseCacheLines(cacheNow)) offerEntry(name);
    }

    std::set<std::uint32_t> modelHashes;
    std::vector<std::string> patches;
    for (std::int32_t i = 0; i < SkinCount(); ++i) {
        const SkinEntry& entry = SkinAt(i);
        if (entry.isPatch) patches.push_back(entry.name);
        if (entry.name.empty()) Fail("empty name");
        if (IsSpaceByte(entry.name.front()) || IsSpaceByte(entry.name.back())) Fail("name not trimmed");
        if (!entry.isPatch && !modelHashes.insert(entry.modelHash).second) Fail("two model entries share a hash");
    }
    if (patches != patchNames) Fail("patch entries are not exactly the table's patch rows");
    std::vector<std::string> names;
    for (const SkinEntry& entry : SkinCatalogue) names.push_back(entry.name);
    if (names != expectedNames) Fail("catalogue differs from what its sources give");

    if (cacheReplaced) {
        if (!cacheNowExists) Fail("the import left no cache file");
        if (SplitLines(cacheNow) != accepted) Fail("cache lines differ from the accepted names");
    } else if (cacheNowExists != cacheExists || (cacheExists && cacheNow != oldCache)) {
        Fail("cache file changed although it was not to be replaced");
    }
    if (access((disk.cachePath + ".tmp").c_str(), F_OK) == 0) Fail("temporary cache file left behind");
    // A cache that already holds, byte for byte, what the import would write is not written.
    std::string onDisk;
    for (const std::string& name : accepted) onDisk += name + TextModeLineEnd;
    bool opened = false;
    for (const std::string& call : w.fileCalls) opened = opened || call.compare(0, 11, "_wfopen(w) ") == 0;
    const bool unchanged = cacheExists && oldCache == onDisk;
    if (listRead && cacheReachable && opened == unchanged) {
        Fail(unchanged ? "an unchanged cache was written" : "a changed cache was not written");
    }

    const std::string count = "Skin menu: ~g~" + std::to_string(SkinCount()) + " ~s~skins/patches";
    if (w.feed.size() != 1 || w.feed.back().text != count) Fail("count notification missing or wrong");
    return 0;
}
