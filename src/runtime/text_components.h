#pragma once
// A text as the game takes it in a text command: one component holds at most 99 bytes and the
// game cuts a longer one wherever that falls, so a longer text goes in pieces under a label of ten
// components.
#include <cstddef>

constexpr std::size_t ComponentBytes = 99;
constexpr int LabelComponents = 10;  // "CELL_EMAIL_BCON" is ten "~a~"

// The label and the components of one text, made on the caller's stack just before its text
// command. A text that fits one component goes under "STRING" as it is, not copied. A longer one
// is copied into `bytes` in pieces, each ended by a NUL and kept there until the command ends;
// each piece ends on the first byte of a character and outside the game's ~ codes, and beyond ten
// pieces the rest of the text is left out.
struct TextComponents {
    const char* label;
    int count;
    const char* pieces[LabelComponents];
    char bytes[LabelComponents * (ComponentBytes + 1)];
};

void CutIntoComponents(const char* text, TextComponents& out);

inline bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the character holding the byte at `at` begins: `at` itself when a cut before it splits no
// character. A character has at most four bytes; bytes that are no UTF-8 are cut where they fall.
inline std::size_t CharacterStart(const char* text, std::size_t at) {
    std::size_t first = at;
    while (first > 0 && at - first < 3 && IsUtf8Continuation(text[first])) --first;
    return IsUtf8Continuation(text[first]) ? at : first;
}
