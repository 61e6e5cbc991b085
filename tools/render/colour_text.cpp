/*
 * Turns game text carrying inline colour codes into coloured runs, wraps those runs into lines no
 * wider than a given width, and replaces bytes that are not valid UTF-8. SplitColourCodes yields
 * runs that WrapRuns takes in. WrapRuns passes them through Tokenise into word, blank and newline
 * tokens, then fills lines using the caller's measure function. Runs and line entries are kept
 * merged, so neighbours of one colour are joined. SanitiseUtf8 stands apart, and nothing here
 * calls it.
 */
#include "colour_text.h"

namespace render {

const Rgba CodeRed = {224, 50, 50, 255};
const Rgba CodeGreen = {114, 204, 114, 255};
const Rgba CodeYellow = {240, 200, 80, 255};

namespace {

// Text of the same colour as the last run extends that run, so no two neighbouring runs share a
// colour. Empty text adds nothing, which drops the empty piece between two adjacent codes such as
// "~r~~g~".
void Append(std::vector<Run>& runs, const std::string& text, const Rgba& colour) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().colour == colour) {
        runs.back().text += text;
    } else {
        runs.push_back(Run{text, colour});
    }
}

Rgba WithAlpha(Rgba colour, int alpha) {
    colour.a = alpha;
    return colour;
}

}  // namespace

std::vector<Run> SplitColourCodes(const std::string& text, const Rgba& base) {
    std::vector<Run> runs;
    Rgba current = base;
    std::string piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The closing tilde must lie inside the text, so "ab~r" at the very end stays text. An
        // unknown letter such as "~x~" falls through and is copied byte by byte, its tildes
        // included.
        if (text[i] == '~' && i + 2 < text.size() && text[i + 2] == '~') {
            const char code = text[i + 1];
            const Rgba* next = code == 'r' ? &CodeRed : code == 'g' ? &CodeGreen : code == 'y' ? &CodeYellow
                             : code == 's' ? &base : nullptr;
            if (next) {
                Append(runs, piece, current);
                piece.clear();
                // Only red, green and blue come from the code's colour. For example, base
                // {255,255,255,128} and "a~r~b" give {"a", base} and then {"b", {224,50,50,128}}.
                current = WithAlpha(*next, base.a);
                // Skips the letter and the closing tilde; the loop's ++i passes the opening one.
                i += 2;
                continue;
            }
        }
        piece += text[i];
    }
    Append(runs, piece, current);
    return runs;
}

namespace {

struct Piece {
    std::string text;
    Rgba colour;
};

// Pieces are words, single blanks or newlines; a word keeps one colour per piece so a word
// that changes colour midway is several pieces with no break allowed between them.
struct Token {
    std::vector<Piece> parts;
    bool blank = false;
    bool newline = false;
};

// Only ' ' and '\n' break words, so a tab is part of a word. Each space is a token of its own, so
// two spaces give two blank tokens. A word runs on across runs and starts a new piece when the
// colour changes, so "re~g~d" is one token of two pieces.
std::vector<Token> Tokenise(const std::vector<Run>& runs) {
    std::vector<Token> tokens;
    bool inWord = false;
    for (const Run& run : runs) {
        for (char c : run.text) {
            if (c == '\n' || c == ' ') {
                Token t;
                t.newline = c == '\n';
                t.blank = c == ' ';
                // A blank carries a piece so the space keeps its run's colour; a newline carries
                // no parts.
                if (t.blank) t.parts.push_back(Piece{" ", run.colour});
                tokens.push_back(t);
                inWord = false;
                continue;
            }
            if (!inWord) {
                tokens.push_back(Token{});
                inWord = true;
            }
            std::vector<Piece>& parts = tokens.back().parts;
            if (parts.empty() || !(parts.back().colour == run.colour)) parts.push_back(Piece{"", run.colour});
            parts.back().text += c;
        }
    }
    return tokens;
}

void AddToLine(Line& line, const std::string& text, const Rgba& colour) {
    if (text.empty()) return;
    if (!line.empty() && line.back().colour == colour) {
        line.back().text += text;
    } else {
        line.push_back(Run{text, colour});
    }
}

// Strips spaces from the end and drops any run they leave empty, stopping at the first run that
// still holds text.
void TrimTrailingBlank(Line& line) {
    while (!line.empty()) {
        std::string& t = line.back().text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (!t.empty()) return;
        line.pop_back();
    }
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::vector<Line> WrapRuns(const std::vector<Run>& runs, double maxWidth,
                           const std::function<double(const std::string&)>& measure) {
    // Starts with one empty line, so an empty input gives one empty line, and a text ending in
    // "\n" ends with an empty line. width is the measured width of the current line, and zero
    // means nothing is on it yet.
    std::vector<Line> lines(1);
    double width = 0;
    auto newLine = [&]() {
        TrimTrailingBlank(lines.back());
        lines.emplace_back();
        width = 0;
    };

    for (const Token& token : Tokenise(runs)) {
        if (token.newline) {
            newLine();
            continue;
        }
        if (token.blank) {
            // A blank at the start of a wrapped line would indent it.
            if (width == 0) continue;
            width += measure(" ");
            AddToLine(lines.back(), " ", token.parts[0].colour);
            continue;
        }
        double wordWidth = 0;
        for (const Piece& p : token.parts) wordWidth += measure(p.text);
        // With measure counting bytes and maxWidth 10, "hello world" puts "hello" and a blank on
        // the line (width 6). Then "world" (5) would reach 11, so the line is trimmed to "hello"
        // and "world" starts the next one.
        if (width > 0 && width + wordWidth > maxWidth) newLine();
        // On an empty line this holds only when the word fits a whole line; any wider word is cut
        // below.
        if (wordWidth <= maxWidth || width > 0) {
            for (const Piece& p : token.parts) AddToLine(lines.back(), p.text, p.colour);
            width += wordWidth;
            continue;
        }
        // Wider than a whole line: cut it between characters.
        for (const Piece& p : token.parts) {
            std::size_t start = 0;
            while (start < p.text.size()) {
                std::size_t end = start + 1;
                while (end < p.text.size() && IsContinuationByte(p.text[end])) ++end;
                const std::string ch = p.text.substr(start, end - start);
                double w = measure(ch);
                if (width > 0 && width + w > maxWidth) newLine();
                AddToLine(lines.back(), ch, p.colour);
                width += w;
                start = end;
            }
        }
    }
    // Earlier lines were trimmed in newLine; only the last one is left to trim.
    TrimTrailingBlank(lines.back());
    return lines;
}

}  // namespace render

namespace render {

// Copies each well-formed sequence whole. On any fault it writes one U+FFFD and moves on by a
// single byte, so the bytes after a bad lead are judged again on their own. The output can
// therefore be up to three times the input's size.
std::string SanitiseUtf8(const std::string& bytes) {
    static const char Replacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte fixes the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and
        // 11110xxx gives 4. A continuation byte or 0xF8 to 0xFF gives 0 and is invalid. A NUL byte
        // is refused as well.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool valid = length != 0 && i + length <= bytes.size() && !(length == 1 && c == 0);
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        }
        if (valid && length > 1) {
            // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
            unsigned cp = c & (0xFF >> (length + 1));
            for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
            static const unsigned Minimum[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = cp >= Minimum[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (valid) {
            out.append(bytes, i, length);
            i += length;
        } else {
            out += Replacement;
            ++i;
        }
    }
    return out;
}

}  // namespace render
