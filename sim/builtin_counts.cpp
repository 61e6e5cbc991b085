/*
 * Replaces each "{builtin}", "{builtin+N}" or "{builtin-N}" in a text by BuiltInRowCount, or by it
 * plus or minus N, in decimal. If a placeholder is unclosed or malformed, error is set and the
 * text comes back unchanged.
 */
#include "sim/builtin_counts.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "../src/catalogue/builtin_rows.h"

namespace sim {
namespace {

const char BuiltInWord[] = "{builtin";

}  // namespace

std::string ExpandCounts(const std::string& text, std::string& error) {
    std::string out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t open = text.find(BuiltInWord, at);
        if (open == std::string::npos) break;
        out += text.substr(at, open - at);
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) {
            error = "{builtin is not closed";
            return text;
        }
        // The term is what lies between "{builtin" and the next "}": empty, or a sign and digits.
        const std::string term = text.substr(open + std::strlen(BuiltInWord), close - open - std::strlen(BuiltInWord));
        long value = BuiltInRowCount;
        if (!term.empty()) {
            char* end = nullptr;
            const long offset = std::strtol(term.c_str() + 1, &end, 10);
            // The sign must be followed at once by a digit and the digits must run to the brace,
            // so "+ 3", "+-3" and "+3x" are refused; were the count 40, "{builtin-3}" would give
            // "37".
            if ((term[0] != '+' && term[0] != '-') || term.size() < 2 || !std::isdigit(static_cast<unsigned char>(term[1])) ||
                *end != '\0') {
                error = "\"" + text.substr(open, close + 1 - open) + "\" is none of {builtin}, {builtin+N}, {builtin-N}";
                return text;
            }
            value += term[0] == '+' ? offset : -offset;
        }
        out += std::to_string(value);
        at = close + 1;
    }
    return out + text.substr(at);
}

}  // namespace sim
