#pragma once
// The words of a scenario line, the names of keys both ways, and the quoting of texts in messages.
#include <string>
#include <vector>

namespace host {

struct Word {
    std::string text;
    bool quoted;
};

// The words of one line, up to a # outside quotes: bare words, a range in one expanded, and
// quoted texts with their escapes undone. A malformed line stops the scenario as unusable.
std::vector<Word> Tokenize(const std::string& text, const std::string& name, int number);

// A key name (Enter, PageUp, a letter or digit, or 0x41) as its virtual-key code; -1 for none.
int KeyCode(const std::string& name);
std::string KeyLabel(int code);

// A text in double quotes, escaped as a scenario writes it.
std::string Quote(const std::string& text);
// The items apart by blanks, or quoted and apart by commas; `none` when there are none.
std::string Join(const std::vector<std::string>& items, bool quoted, const char* none);

}  // namespace host
