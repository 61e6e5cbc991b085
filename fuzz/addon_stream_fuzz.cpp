// The streaming scan of the add-on list against the scan of the whole text: the same bytes cut
// into reads of random sizes, through buffers of random block sizes from one byte up, must give
// exactly the same names. The players' add-on check reads the whole text record by record: the
// records it reports as reaching the game are those names too, in the same order.
//
// Input: four bytes that choose the block size and seed the read sizes, then the list's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/addon_list.h"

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
        if (record.kind == AddonRecordKind::Named) reported.push_back(record.name);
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
    return 0;
}
