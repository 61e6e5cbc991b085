#pragma once
// One snapshot of the screen as the host records it: its size, the frame's draw list in order, plus
// the feed and the game's own screen while the player is down.
#include <istream>
#include <string>
#include <vector>

#include "screen_map.h"

namespace render {

struct Rgba {
    int r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct DrawItem {
    enum Kind { Rect, Text } kind = Rect;
    float x = 0, y = 0;
    float width = 0, height = 0;    // Rect
    float scaleX = 0, scaleY = 0;   // Text
    int font = 0;                   // Text
    bool centred = false;           // Text
    bool shadow = false;            // Text
    int stereo = 0;                 // the stereo flag the game was given; a flat picture ignores it
    float wrapStart = 0, wrapEnd = 1;  // Text: where across the screen the game breaks it onto the next line
    Rgba colour;
    std::string text;               // Text, unescaped
};

struct DrawList {
    int frame = -1;  // -1 when the file names no frame
    Screen screen;   // 1920 x 1080 when the file names none
    std::vector<DrawItem> items;
    std::vector<std::string> feed;  // oldest first
    std::string gameScreen;         // the game's own over the world: "wasted", "busted", or none
};

// Undoes the writer's escapes (\t, \n, \\); any other backslash is kept as it stands.
std::string UnescapeText(const std::string& field);

// Reads a whole .draw file. On a malformed line returns false with "line N: ..." in error.
bool ParseDrawList(std::istream& in, DrawList& out, std::string& error);

}  // namespace render
