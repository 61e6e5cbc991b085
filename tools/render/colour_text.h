#pragma once
// The game's inline colour codes and laying coloured text out in lines.
#include <functional>
#include <string>
#include <vector>

#include "draw_list.h"

namespace render {

struct Run {
    std::string text;
    Rgba colour;
    bool operator==(const Run& o) const { return text == o.text && colour == o.colour; }
};

// The HUD colours the codes stand for.
extern const Rgba CodeRed, CodeGreen, CodeYellow;

// Splits a text at "~r~", "~g~", "~y~" and "~s~" (back to `base`); any other tilde is text.
// Neighbouring pieces of one colour are joined and empty pieces dropped; alpha is always base's.
std::vector<Run> SplitColourCodes(const std::string& text, const Rgba& base);

using Line = std::vector<Run>;

// Breaks runs into lines at most maxWidth wide, at blanks where it can and inside a word only
// when the word alone is wider; "\n" always breaks. `measure` gives the width of a byte string.
std::vector<Line> WrapRuns(const std::vector<Run>& runs, double maxWidth,
                           const std::function<double(const std::string&)>& measure);

}  // namespace render

namespace render {

// Cairo draws only valid UTF-8; a text that is not (a Latin-1 name, say) gets U+FFFD for each
// stray byte instead of stopping the whole picture.
std::string SanitiseUtf8(const std::string& bytes);

}  // namespace render
