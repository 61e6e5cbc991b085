#include "addon_read.h"

#include <cstring>

namespace {

const char CarriageReturn = '\r';
const char LineFeed = '\n';
const char CtrlZ = '\x1A';
const std::size_t TextReadSize = std::size_t(64) << 10;

// Whether any byte of the word is `byte`: the word test of a zero byte, exact for "any".
inline bool HasByte(std::uint64_t word, unsigned char byte) {
    const std::uint64_t ones = 0x0101010101010101u;
    const std::uint64_t x = word ^ (ones * byte);
    return ((x - ones) & ~x & (ones << 7)) != 0;
}

// The first CR or 0x1A in text[from, size), or size. Eight bytes at a time: most of a list is
// neither, and Wine's memchr goes byte by byte.
std::size_t NextSpecial(const char* text, std::size_t from, std::size_t size) {
    std::size_t i = from;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        if (HasByte(word, CarriageReturn) || HasByte(word, CtrlZ)) break;
    }
    for (; i < size; ++i) {
        if (text[i] == CarriageReturn || text[i] == CtrlZ) return i;
    }
    return size;
}

}  // namespace

std::size_t ReadTextMode(void* source, char* into, std::size_t capacity) {
    TextModeReader& reader = *static_cast<TextModeReader*>(source);
    while (!reader.ended && capacity > 0) {
        std::size_t size = 0;
        const bool held = reader.held >= 0;
        if (held) into[size++] = static_cast<char>(reader.held);
        reader.held = -1;
        if (held && capacity == 1 && into[0] == CarriageReturn) {
            // No room to read behind the CR: decide it by one byte, handing that one on later.
            char next;
            const std::size_t got = reader.raw(reader.rawSource, &next, 1);
            reader.taken += got;
            if (got == 1 && next == LineFeed) {
                into[0] = LineFeed;
            } else if (got == 1) {
                reader.held = static_cast<unsigned char>(next);
            }
            ++reader.end.textBytes;
            return 1;
        }
        const std::size_t request = capacity - size;
        const std::size_t got = request > 0 ? reader.raw(reader.rawSource, into + size, request) : 0;
        const std::uint64_t offset = reader.taken - size;  // of into[0] in the file
        reader.taken += got;
        size += got;
        const bool atEnd = request > 0 && got == 0;

        // In place: the text is never longer than the bytes it comes from.
        std::size_t out = 0;
        std::size_t at = 0;
        for (;;) {
            const std::size_t special = NextSpecial(into, at, size);
            if (out != at) std::memmove(into + out, into + at, special - at);
            out += special - at;
            at = special;
            if (at == size) break;
            if (into[at] == CtrlZ) {
                reader.ended = true;
                reader.end.stoppedAtCtrlZ = true;
                reader.end.ctrlZOffset = offset + at;
                break;
            }
            if (at + 1 == size && !atEnd) {
                reader.held = CarriageReturn;
                break;
            }
            const bool pair = at + 1 < size && into[at + 1] == LineFeed;
            into[out++] = pair ? LineFeed : CarriageReturn;
            at += pair ? 2 : 1;
        }
        if (atEnd) reader.ended = true;
        reader.end.textBytes += out;
        if (out > 0) return out;
    }
    return 0;
}

std::size_t ReadFromFile(void* file, char* into, std::size_t capacity) {
    return std::fread(into, 1, capacity, static_cast<std::FILE*>(file));
}

std::string ReadAddonText(std::FILE* file, AddonReadEnd* end) {
    TextModeReader reader{ReadFromFile, file, {}};
    std::string text;
    for (;;) {
        const std::size_t at = text.size();
        text.resize(at + TextReadSize);
        const std::size_t got = ReadTextMode(&reader, &text[at], TextReadSize);
        text.resize(at + got);
        if (got == 0) break;
    }
    if (end != nullptr) *end = reader.end;
    return text;
}
