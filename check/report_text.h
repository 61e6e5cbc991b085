#pragma once
// How the report writes numbers, names and paragraphs.
#include <cstddef>
#include <cstdint>
#include <string>

// 20,000
std::string Number(std::uint64_t n);
// "1 record", "20,000 records"
std::string Count(std::uint64_t n, const char* one, const char* many);
// The word that agrees with n.
const char* Agree(std::uint64_t n, const char* one, const char* many);

// File names as Windows compares them, letter case aside (ASCII's: enough for the names we seek).
bool SameFileName(const std::string& a, const std::string& b);

// Names shown longest.
constexpr std::size_t ShownNameBytes = 200;

// A model name in quotes: bytes from another mod's file, so control bytes are shown as \xNN, not
// sent to the console, and a name longer than ShownNameBytes is cut, with its length.
std::string QuotedName(const std::string& bytes);

// The text in lines of at most `width` columns, broken at blanks (a line feed in it starts a line),
// the first line after `first`, the others after `rest`.
std::string Wrapped(const std::string& text, const std::string& first, const std::string& rest,
                    std::size_t width = 96);
// A text that Wrapped keeps on one line, a path for instance.
std::string Unbroken(std::string text);
