#pragma once
// The words of a scenario line and their reading one by one, the names of keys both ways, and the
// quoting of texts in messages.
#include <cstddef>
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

// The words of one line, read from the left; an error stops the scenario as unusable, naming the line.
class Parser {
public:
    Parser(int number, const std::vector<Word>& words, const std::string& name)
        : number_(number), words_(words), name_(name) {}

    [[noreturn]] void Error(const std::string& message) const;
    // The usage of the directive being read: the error for a line that does not follow it.
    const char* usage = "";
    [[noreturn]] void Usage() const;

    bool AtEnd() const { return next_ >= words_.size(); }
    const Word& Peek() const { return words_[next_]; }
    const Word& Next(const char* what);
    std::string Text(const char* what) { return Next(what).text; }
    // Takes the bare word `keyword` if it comes next.
    bool Accept(const char* keyword);
    // A whole number from 0 to 100,000,000.
    int Int(const char* what);
    // Keys joined by +, e.g. Shift+Enter.
    std::vector<int> Keys();
    std::vector<std::string> Rest();
    // Nothing more on the line.
    void End() const;

private:
    int number_;
    const std::vector<Word>& words_;
    std::string name_;
    std::size_t next_ = 0;
};

// A key name (Enter, PageUp, a letter or digit, or 0x41) as its virtual-key code; -1 for none.
int KeyCode(const std::string& name);
std::string KeyLabel(int code);

// A text in double quotes, escaped as a scenario writes it.
std::string Quote(const std::string& text);
// The items apart by blanks, or quoted and apart by commas; `none` when there are none.
std::string Join(const std::vector<std::string>& items, bool quoted, const char* none);

}  // namespace host
