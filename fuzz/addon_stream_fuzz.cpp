// The streaming scan of the add-on list against the scan of the whole text: the same bytes cut
// into reads of random sizes, through buffers of random block sizes from one byte up, must give
// exactly the same names. The players' add-on check reads the whole text record by record: the
// records it reports as reaching the game are those names too, in the same order.
//
// The same bytes as a file read in binary mode: the text-mode rules applied as they arrive, in
// reads of random sizes, must give exactly the text of a plain translation of the whole file (CR
// LF to LF, the text ending at the first 0x1A), its names and its end.
//
// The same bytes as the player's list, in one of the places where the plugin looks, beside a cache
// in one of the states a player's may be in, in a game that has every model the check takes it to
// have: the add-on check's plan of the next start, through the same search and the cache as Windows
// shows it, is the start the plugin then makes. The same names reach the game, in order, the
// same rows are listed and the same names cached, and the cache meets the same fate.
//
// Input: four bytes that choose the block size, the place, the cache's state and seed the read
// sizes, then the list's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <filesystem>

#include "addon_gather.h"
#include "catalogue/addon_places.h"
#include "catalogue/addon_read.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_build.h"
#include "catalogue/file_names.h"
#include "check_plan.h"
#include "plain_text_mode.h"
#include "sim/player_disk.h"
#include "sim/wide.h"
#include "sim/world.h"

namespace {

struct Pieces {
    const char* data;
    std::size_t size;
    std::size_t at;
    std::uint32_t random;
};

std::uint32_t NextRandom(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// A short read now and then, a full block otherwise: both happen with a real file.
std::size_t ReadPiece(void* source, char* into, std::size_t capacity) {
    Pieces& pieces = *static_cast<Pieces*>(source);
    std::size_t length = capacity;
    const std::uint32_t draw = NextRandom(pieces.random);
    if (draw % 4 != 0) length = 1 + draw / 4 % capacity;
    if (length > pieces.size - pieces.at) length = pieces.size - pieces.at;
    std::memcpy(into, pieces.data + pieces.at, length);
    pieces.at += length;
    return length;
}

bool SameEnd(const AddonReadEnd& a, const AddonReadEnd& b) {
    return a.stoppedAtCtrlZ == b.stoppedAtCtrlZ && a.ctrlZOffset == b.ctrlZOffset && a.textBytes == b.textBytes;
}

[[noreturn]] void Fail(const char* what, std::size_t blockSize) {
    std::fprintf(stderr, "add-on stream in text mode, blocks of %zu bytes: %s\n", blockSize, what);
    std::abort();
}

void CheckTextMode(const std::string& bytes, std::size_t blockSize, std::uint32_t seed) {
    AddonReadEnd plainEnd;
    const std::string plain = PlainTextMode(bytes, &plainEnd);

    Pieces pieces{bytes.data(), bytes.size(), 0, seed | 1};
    TextModeReader reader{ReadPiece, &pieces, {}};
    if (StreamAddonNames(ReadTextMode, &reader, blockSize) != ScanAddonNames(plain)) Fail("other names", blockSize);
    if (!SameEnd(reader.end, plainEnd)) Fail("another end", blockSize);

    // Reads of random sizes from one byte up to the block, of a source cut at random too.
    Pieces again{bytes.data(), bytes.size(), 0, ~seed | 1};
    TextModeReader text{ReadPiece, &again, {}};
    std::string read;
    std::string block(blockSize, '\0');
    std::uint32_t sizes = seed ^ 0x9E3779B9u;
    for (;;) {
        const std::size_t capacity = 1 + NextRandom(sizes) % blockSize;
        const std::size_t got = ReadTextMode(&text, &block[0], capacity);
        if (got > capacity) Fail("a read beyond its capacity", blockSize);
        if (got == 0) break;
        read.append(block, 0, got);
    }
    if (read != plain) Fail("another text", blockSize);
    if (!SameEnd(text.end, plainEnd)) Fail("another end of the text", blockSize);
}

// One player's disk for the whole run, removed at its end.
struct RunDisk {
    sim::PlayerDisk disk = sim::MakePlayerDisk("fuzz-places");
    ~RunDisk() { sim::RemovePlayerDisk(disk); }
};

const sim::PlayerDisk& Disk() {
    static const RunDisk run;
    return run.disk;
}

[[noreturn]] void FailThroughThePlaces(const char* what, std::uint32_t knobs) {
    std::fprintf(stderr, "add-on stream through the places (place %u, cache %u, %s): %s\n", knobs >> 8 & 3,
                 knobs >> 10 & 7, (knobs >> 13 & 1) != 0 ? "Enhanced" : "Legacy", what);
    std::abort();
}

// The cache as the next start finds it: none, the very bytes this list makes, another's names,
// read-only, a folder in the temporary file's way, a folder that takes no new file, the cache a
// folder, or the plugin's path too long for it to have one.
void ArrangeCache(const sim::PlayerDisk& disk, unsigned state, const std::string& listsNames) {
    sim::World& w = sim::TheWorld();
    const std::string folder = disk.gameDir + "/scripts/config";
    std::error_code ignored;
    std::filesystem::remove_all(disk.gameDir + "/scripts", ignored);
    std::filesystem::remove_all(disk.gameDir + "/long", ignored);
    if (state == 0) return;
    std::filesystem::create_directories(folder, ignored);
    switch (state) {
        case 1:
            sim::WriteDiskFile(disk.cachePath, listsNames);
            break;
        case 2:
            sim::WriteDiskFile(disk.cachePath, "cached_c\n");
            break;
        case 3:
            sim::WriteDiskFile(disk.cachePath, "cached_c\n");
            std::filesystem::permissions(disk.cachePath, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove, ignored);
            break;
        case 4:
            sim::WriteDiskFile(disk.cachePath, "cached_c\n");
            std::filesystem::create_directories(disk.cachePath + ".tmp", ignored);
            break;
        case 5:
            sim::WriteDiskFile(disk.cachePath, "cached_c\n");
            w.readOnlyForUser.insert(folder);
            break;
        case 6:
            std::filesystem::create_directories(disk.cachePath, ignored);
            break;
        default: {
            // The plugin in a folder whose path takes the plugin's name to 260 characters.
            std::string deep = disk.gameDir + "/long";
            deep += "/" + std::string(PluginFileNameUnits - deep.size() - 2 - sizeof PluginFileName + 1, 'd');
            std::filesystem::create_directories(deep + "/scripts/config", ignored);
            sim::WriteDiskFile(deep + "/" + PluginFileName, "MZ");
            sim::WriteDiskFile(deep + "/scripts/config/_Pellucan.ini", "cached_c\n");
            w.pluginPath = deep + "/" + PluginFileName;
            break;
        }
    }
}

std::string CatalogueOf(const std::vector<SkinEntry>& rows) {
    std::string names;
    for (const SkinEntry& row : rows) names += row.name + "\n";
    return names;
}

void CheckThroughThePlaces(const std::string& bytes, std::uint32_t knobs) {
    const sim::PlayerDisk& disk = Disk();
    static const std::string movedLegacy = sim::MakeDocumentsFolder(disk.root + "/OneDrive/Documents");
    static const std::string movedEnhanced = sim::AddonListPathIn(disk.root + "/OneDrive/Documents", true);
    sim::ResetWorld();
    sim::World& w = sim::TheWorld();
    w.logCalls = false;
    sim::UsePlayerDisk(disk, sim::DocumentsLookup::Answers);
    for (const std::string* list : {&disk.addonListPath, &disk.enhancedListPath, &movedLegacy, &movedEnhanced}) {
        std::remove(list->c_str());
    }
    sim::WriteDiskFile(disk.gameDir + "/" + PluginFileName, "MZ");
    // The edition: on Enhanced the list lies in its own user folder.
    const bool enhanced = (knobs >> 13 & 1) != 0;
    const std::string& usual = enhanced ? disk.enhancedListPath : disk.addonListPath;
    const std::string& moved = enhanced ? movedEnhanced : movedLegacy;
    // Where the list is, and what the Documents folder lookup says.
    switch (knobs >> 8 & 3) {
        case 0:  // its usual place
            sim::WriteDiskFile(usual, bytes);
            break;
        case 1:  // moved, another list left in Legacy's usual place, which the plugin then never reads
            w.documentsPath = disk.root + "/OneDrive/Documents";
            sim::WriteDiskFile(moved, bytes);
            sim::WriteDiskFile(disk.addonListPath, "<Name>decoy</Name><PropsName>");
            break;
        case 2:  // moved, the list only in the usual place
            w.documentsPath = disk.root + "/OneDrive/Documents";
            sim::WriteDiskFile(usual, bytes);
            break;
        default:  // no Documents folder reported
            w.documentsPath.clear();
            sim::WriteDiskFile(usual, bytes);
            break;
    }
    // The game has every model the check takes it to have, a ped each, and no other.
    const std::vector<std::string> names = ScanAddonNames(PlainTextMode(bytes));
    std::string listsNames;
    for (const std::string& name : names) {
        if (CheckModels().answer(nullptr, name, 0) != Verdict::Row) continue;
        if (name.find('\n') == std::string::npos) listsNames += name + "\n";
        const std::string text = name.c_str();
        if (!text.empty()) w.AddModel(text);
    }
    w.AddModel("cached_c");
    ArrangeCache(disk, knobs >> 10 & 7, listsNames);
    // The game's executable beside the plugin: the check tells the edition by it, the plugin by
    // its process.
    const std::string folder = w.pluginPath.substr(0, w.pluginPath.rfind('/'));
    for (const char* executable : {sim::LegacyExecutable, sim::EnhancedExecutable}) {
        std::remove((folder + "/" + executable).c_str());
    }
    w.exePath = folder + "/" + (enhanced ? sim::EnhancedExecutable : sim::LegacyExecutable);
    sim::WriteDiskFile(w.exePath, "MZ");

    CheckRequest request;
    request.folderNamed = true;
    request.folder = sim::Utf16(w.pluginPath.substr(0, w.pluginPath.rfind('/')));
    const CheckInput input = GatherCheckInput(request);
    if (!input.game.list.opened) FailThroughThePlaces("the check found no list", knobs);
    const CheckPlan next = PlanNextStart(input.game, &input.game.list);

    std::vector<AddonPlace> places;
    std::FILE* file = OpenAddonList(ProcessEdition(), places);
    if (file == nullptr) FailThroughThePlaces("the plugin found no list", knobs);
    const std::vector<std::string> streamed = ReadAddonNames(file);
    std::fclose(file);
    if (input.game.list.path != sim::Utf8(places.back().path)) FailThroughThePlaces("the check reads another list", knobs);
    const CataloguePlan plan = BuildSkinCatalogue();

    std::vector<std::string> reported;
    for (const JudgedRecord& record : next.list.records) {
        if (record.reachesGame) reported.push_back(record.name);
    }
    if (reported != streamed) {
        FailThroughThePlaces("the check reports other names reaching the game than the plugin streams", knobs);
    }
    if (plan.cacheText != next.plan.cacheText) FailThroughThePlaces("the check caches other names", knobs);
    if (plan.cacheFate != next.plan.cacheFate) FailThroughThePlaces("the cache meets another fate", knobs);
    if (CatalogueOf(SkinCatalogue) != CatalogueOf(next.rows)) FailThroughThePlaces("the check lists other rows", knobs);
    SkinCatalogue.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::uint32_t knobs = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                                static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    const std::string content(reinterpret_cast<const char*>(data) + 4, size - 4);
    // Block sizes up to a little beyond the whole text; the small ones matter most.
    const std::size_t blockSize = 1 + (knobs & 0xFFFF) % (content.size() + 8);

    Pieces pieces{content.data(), content.size(), 0, (knobs >> 16) | 1};
    const std::vector<std::string> streamed = StreamAddonNames(ReadPiece, &pieces, blockSize);
    const std::vector<std::string> whole = ScanAddonNames(content);
    if (streamed != whole) {
        std::fprintf(stderr, "add-on stream: %zu names streamed in blocks of %zu bytes, %zu in the whole text\n",
                     streamed.size(), blockSize, whole.size());
        std::abort();
    }
    std::vector<std::string> reported;
    for (const AddonRecord& record : ScanAddonRecords(content)) {
        if (record.kind == Verdict::Named) reported.push_back(record.name);
    }
    if (reported != streamed) {
        std::fprintf(stderr, "add-on stream: the check reports %zu names taken, the plugin streams %zu\n", reported.size(),
                     streamed.size());
        std::abort();
    }
    if (pieces.at != pieces.size) {
        std::fprintf(stderr, "add-on stream: stopped reading at byte %zu of %zu\n", pieces.at, pieces.size);
        std::abort();
    }
    CheckTextMode(content, blockSize, knobs);
    CheckThroughThePlaces(content, knobs);
    return 0;
}
