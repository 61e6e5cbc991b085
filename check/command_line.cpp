/*
 * Splits a Windows command line into arguments by a simpler rule than Windows' own, and trims a
 * stray closing quote.
 */
#include "command_line.h"

namespace {

bool IsBlank(WCHAR c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<WidePath> SplitCommandLine(const WidePath& line) {
    std::vector<WidePath> arguments;
    std::size_t at = 0;
    bool first = true;
    for (;;) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        if (at >= line.size()) break;
        WidePath argument;
        bool quoted = false;
        // Blanks inside quotes stay in the argument; a lone "" gives an empty argument, and the
        // first word, the program's name, is dropped.
        for (; at < line.size() && (quoted || !IsBlank(line[at])); ++at) {
            if (line[at] == '"') {
                quoted = !quoted;
            } else {
                argument += line[at];
            }
        }
        if (!first) arguments.push_back(argument);
        first = false;
    }
    return arguments;
}

WidePath WithoutStrayQuote(WidePath argument) {
    if (!argument.empty() && argument.back() == '"') argument.pop_back();
    return argument;
}
