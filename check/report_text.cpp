/*
 * Words and layout for the report: numbers with thousands commas, counts with an agreeing noun, an
 * ASCII-only case-blind comparison of names, names quoted with control bytes escaped and long ones
 * cut, and word wrapping by columns. Unbroken and Wrapped work as a pair: Unbroken turns blanks
 * into a byte that Wrapped never breaks at, and Wrapped turns that byte back into blanks once the
 * lines are laid out.
 */
#include "report_text.h"

#include <cstdio>

namespace {

// A blank that Wrapped breaks no line at: it stands for itself in the output.
const char KeptSpace = '\x01';

}  // namespace

std::string Number(std::uint64_t n) {
    std::string digits = std::to_string(n);
    // Inserts commas from the right: 1234567 becomes 1,234,567, and three digits or fewer get
    // none.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string Count(std::uint64_t n, const char* one, const char* many) { return Number(n) + " " + Agree(n, one, many); }

const char* Agree(std::uint64_t n, const char* one, const char* many) { return n == 1 ? one : many; }

// Only A to Z are folded; every other byte, UTF-8 included, must match exactly.
bool SameFileName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

std::string QuotedName(const std::string& bytes) {
    std::size_t shown = bytes.size();
    if (shown > ShownNameBytes) {
        shown = ShownNameBytes;
        // Not inside a UTF-8 character.
        while (shown > 0 && (static_cast<unsigned char>(bytes[shown]) & 0xC0) == 0x80) --shown;
    }
    std::string out = "\"";
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Control bytes and DEL are shown as \xNN, so a tab in a name reads \x09 and a NUL reads
        // \x00.
        if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown == bytes.size()) return out + "\"";
    return out + "...\" (" + Number(bytes.size()) + " bytes long; the first " + Number(shown) + " shown)";
}

std::string Wrapped(const std::string& text, const std::string& first, const std::string& rest, std::size_t width) {
    std::string out;
    std::string line = first;
    std::size_t lineStart = line.size();  // where the words of this line begin
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            out += line + "\n";
            line = rest;
            // A line begun on purpose keeps its indent.
            for (++at; at < text.size() && text[at] == ' '; ++at) line += ' ';
            lineStart = line.size();
            continue;
        }
        std::size_t end = text.find_first_of(" \n", at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        // Columns, not bytes: UTF-8 continuation bytes take none.
        std::size_t columns = 0;
        // Measures the line as it would be with the next word; a line that has no word yet takes
        // the word whatever its length, so an overlong word stands alone on its line.
        for (unsigned char c : line + " " + word) columns += (c & 0xC0) != 0x80;
        if (line.size() > lineStart && columns > width) {
            out += line + "\n";
            line = rest;
            lineStart = line.size();
        } else if (line.size() > lineStart) {
            line += " ";
        }
        line += word;
        // Only one blank is skipped; a second blank makes an empty word, so a doubled blank stays
        // doubled.
        at = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
    out += line + "\n";
    // Restored only after wrapping, so a kept blank counts as one column and is never broken at.
    for (char& c : out) {
        if (c == KeptSpace) c = ' ';
    }
    return out;
}

std::string Unbroken(std::string text) {
    for (char& c : text) {
        if (c == ' ') c = KeptSpace;
    }
    return text;
}
