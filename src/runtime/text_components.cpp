#include "text_components.h"

#include <cstring>

namespace {

// Ten pieces, and as far past them as a ~ code that the last one would cut can reach; also the
// character that the tenth would end inside.
constexpr std::size_t LookedAt = LabelComponents * ComponentBytes + ComponentBytes;

// The text's length, but no further than the pieces need: a name can be of any length. memchr
// reads no further than the NUL it finds.
std::size_t LengthUpTo(const char* text, std::size_t most) {
    const void* end = std::memchr(text, '\0', most);
    return end == nullptr ? most : static_cast<std::size_t>(static_cast<const char*>(end) - text);
}

// Where the piece that begins at `begin` ends. The ~ pair up from the text's start; `inCode` says
// whether `begin` lies inside a code (only after a code too long for any piece) and is set for the
// end returned.
std::size_t PieceEnd(const char* text, std::size_t length, std::size_t begin, bool& inCode) {
    if (length - begin <= ComponentBytes) return length;
    std::size_t end = CharacterStart(text, begin + ComponentBytes);

    bool open = inCode;
    std::size_t opener = begin;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] != '~') continue;
        open = !open;
        if (open) opener = i;
    }
    // A code that a piece beginning at its ~ can hold goes whole into the next piece; one that no
    // piece can hold, or a ~ that nothing closes, is cut where it falls.
    if (open && opener > begin) {
        const std::size_t reach = opener + ComponentBytes < length ? opener + ComponentBytes : length;
        if (std::memchr(text + end, '~', reach - end) != nullptr) {
            end = opener;
            open = false;
        }
    }
    inCode = open;
    return end;
}

}  // namespace

void CutIntoComponents(const char* text, TextComponents& out) {
    const std::size_t length = LengthUpTo(text, LookedAt);
    if (length <= ComponentBytes) {
        out.label = "STRING";
        out.count = 1;
        out.pieces[0] = text;
        return;
    }
    out.label = "CELL_EMAIL_BCON";
    out.count = 0;
    char* into = out.bytes;
    bool inCode = false;
    for (std::size_t begin = 0; begin < length && out.count < LabelComponents;) {
        const std::size_t end = PieceEnd(text, length, begin, inCode);
        std::memcpy(into, text + begin, end - begin);
        into[end - begin] = '\0';
        out.pieces[out.count++] = into;
        into += end - begin + 1;
        begin = end;
    }
}
