/*
 * Splits one scenario line into words and reads them back one at a time for a directive, turning
 * every malformed piece into a Stop that names the file and line. Tokenize drops what follows an
 * unquoted #, undoes escapes in quoted texts, passes both kinds of word through sim::ExpandCounts,
 * and expands a brace range in bare words only. Parser walks the resulting words with one cursor,
 * next_, which Next and Accept advance; Int, Keys and Rest build on Next, and End checks that the
 * cursor reached the end. Key names convert both ways through sim::KeyNames, with a single letter
 * or digit and 0x hex codes as fallbacks.
 */
#include "scenario_tokens.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scenario.h"
#include "sim/builtin_counts.h"
#include "sim/key_names.h"

namespace host {
namespace {

// Bare words may carry one range, e.g. ped_{01..30}: one word per number, padded like the first.
std::vector<std::string> ExpandRange(const std::string& word) {
    // Each search starts where the previous mark was found, so the pieces must come in the order {
    // .. }; a word lacking any of them comes back unchanged.
    std::size_t open = word.find('{');
    std::size_t dots = word.find("..", open == std::string::npos ? 0 : open);
    std::size_t close = word.find('}', dots == std::string::npos ? 0 : dots);
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos) return {word};
    std::string from = word.substr(open + 1, dots - open - 1);
    std::string to = word.substr(dots + 2, close - dots - 2);
    // Both bounds must be one to six digits, which keeps them within int and the padded width
    // small; a sign, blank or letter leaves the word as it is.
    auto digits = [](const std::string& s) {
        if (s.empty() || s.size() > 6) return false;
        for (char c : s) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
        return true;
    };
    if (!digits(from) || !digits(to)) return {word};
    int first = std::atoi(from.c_str());
    int last = std::atoi(to.c_str());
    std::vector<std::string> out;
    // A backward range such as {5..3} never enters the loop, so the word yields no words at all.
    for (int i = first; i <= last; ++i) {
        char number[16];
        // The width is the first bound's length: ped_{01..10} gives ped_01 to ped_10, while
        // ped_{1..10} gives ped_1 to ped_10 unpadded.
        std::snprintf(number, sizeof number, "%0*d", static_cast<int>(from.size()), i);
        out.push_back(word.substr(0, open) + number + word.substr(close + 1));
    }
    return out;
}

}  // namespace

// Uses only escapes that Tokenize undoes, so a message can show a text exactly as a scenario would
// have to write it.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            // Bytes from 0x80 up pass through unchanged, so UTF-8 text stays readable; only the
            // other control bytes and DEL become \xHH.
            if (c < 0x20 || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string Join(const std::vector<std::string>& items, bool quoted, const char* none) {
    // An empty list gives `none` itself, never quoted even when `quoted` is set.
    if (items.empty()) return none;
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += quoted ? ", " : " ";
        out += quoted ? Quote(items[i]) : items[i];
    }
    return out;
}

// Table names win first, compared case-insensitively, then a single letter or digit, then hex: "a"
// and "0x41" both give 65, while "0x" and "0x1G" give -1.
int KeyCode(const std::string& name) {
    for (const sim::KeyName& key : sim::KeyNames) {
        if (_stricmp(key.name, name.c_str()) == 0) return key.code;
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return std::toupper(static_cast<unsigned char>(name[0]));
    }
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        char* end = nullptr;
        long code = std::strtol(name.c_str() + 2, &end, 16);
        // Trailing characters and codes outside 0 to 255 are refused, so a result always fits one
        // byte.
        if (*end == '\0' && code >= 0 && code < 256) return static_cast<int>(code);
    }
    return -1;
}

// The reverse of KeyCode: a named key gives its table name, a letter or digit itself, and anything
// else 0xHH, which KeyCode reads back to the same code.
std::string KeyLabel(int code) {
    if (const sim::KeyName* key = sim::KeyNamed(code)) return key->name;
    if (std::isalnum(code)) return std::string(1, static_cast<char>(code));
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", code);
    return hex;
}

std::vector<Word> Tokenize(const std::string& text, const std::string& name, int number) {
    // Every error throws, so no word after a malformed one is ever read.
    auto error = [&](const std::string& message) {
        throw Stop{ScenarioUnusable, name + ":" + std::to_string(number) + ": " + message};
    };
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '#') {
            // A # ends the line only where a word would begin; inside quotes or inside a bare word
            // such as a#b it is kept.
            break;
        } else if (c == '"') {
            std::string value;
            ++i;
            for (;;) {
                if (i >= text.size()) error("a quoted text is not closed");
                char q = text[i++];
                if (q == '"') break;
                if (q != '\\') {
                    value += q;
                    continue;
                }
                if (i >= text.size()) error("a quoted text ends in a backslash");
                char e = text[i++];
                switch (e) {
                case 'n': value += '\n'; break;
                case 'r': value += '\r'; break;
                case 't': value += '\t'; break;
                case '\\': value += '\\'; break;
                case '"': value += '"'; break;
                case 'x': {
                    // Exactly two hex digits are needed, e.g. \x41 gives A; a single digit before
                    // the closing quote stops the line rather than being read alone.
                    if (i + 2 > text.size() || !std::isxdigit(static_cast<unsigned char>(text[i])) ||
                        !std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
                        error("\\x needs two hex digits");
                    }
                    value += static_cast<char>(std::strtol(text.substr(i, 2).c_str(), nullptr, 16));
                    i += 2;
                    break;
                }
                default: error(std::string("unknown escape \\") + e);
                }
            }
            std::string wrong;
            // Quoted texts get count expansion but never ExpandRange, so braces inside quotes stay
            // literal.
            value = sim::ExpandCounts(value, wrong);
            if (!wrong.empty()) error(wrong);
            words.push_back(Word{value, true});
        } else {
            std::size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
            std::string wrong;
            const std::string word = sim::ExpandCounts(text.substr(i, end - i), wrong);
            if (!wrong.empty()) error(wrong);
            // Counts are expanded before the range, and every word a range yields is marked bare.
            for (const std::string& w : ExpandRange(word)) words.push_back(Word{w, false});
            i = end;
        }
    }
    return words;
}

// Uses the same name:line: prefix as Tokenize's errors, so both kinds of failure read alike.
void Parser::Error(const std::string& message) const {
    throw Stop{ScenarioUnusable, name_ + ":" + std::to_string(number_) + ": " + message};
}

// usage starts empty, so a directive that never sets it reports just "usage: ".
void Parser::Usage() const { Error(std::string("usage: ") + usage); }

// `what` names the piece expected; Next("count") on an exhausted line stops with "missing count".
const Word& Parser::Next(const char* what) {
    if (AtEnd()) Error(std::string("missing ") + what);
    return words_[next_++];
}

bool Parser::Accept(const char* keyword) {
    // A quoted word never matches a keyword, so a quoted "to" is read as text rather than as the
    // keyword.
    if (AtEnd() || Peek().quoted || Peek().text != keyword) return false;
    ++next_;
    return true;
}

int Parser::Int(const char* what) {
    std::string text = Text(what);
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // strtol leaves end at the first character it cannot use, so "12x", an empty word, negatives
    // and anything above 100,000,000 are refused; the bound keeps the cast to int exact.
    if (text.empty() || *end != '\0' || value < 0 || value > 100000000) Error(std::string("bad ") + what + ": " + text);
    return static_cast<int>(value);
}

// Splits at every +, e.g. Shift+Enter gives two codes in that order; the empty piece after a
// trailing + is passed to KeyCode like any other name.
std::vector<int> Parser::Keys() {
    std::string chord = Text("key");
    std::vector<int> keys;
    std::size_t start = 0;
    for (;;) {
        std::size_t plus = chord.find('+', start);
        std::string name = chord.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        int code = KeyCode(name);
        if (code < 0) Error("unknown key " + name);
        keys.push_back(code);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return keys;
}

// Takes every remaining word as plain text, dropping whether it was quoted; Next cannot fail here
// because AtEnd is checked first.
std::vector<std::string> Parser::Rest() {
    std::vector<std::string> out;
    while (!AtEnd()) out.push_back(Next("").text);
    return out;
}

void Parser::End() const {
    // The leftover word is quoted so blanks and control characters in it show in the message.
    if (!AtEnd()) Error("unexpected " + Quote(Peek().text));
}

}  // namespace host
