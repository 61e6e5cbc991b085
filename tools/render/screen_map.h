#pragma once
// From the game's normalised screen units to pixels of the picture, on a screen of any size.

namespace render {

struct Screen {
    int width = 1920;
    int height = 1080;
};

// Pixel size of the font's em square for a text scale of 1 at 1080 lines: there the menu's 0.3
// names come out at about 22 px and sit inside their 41 px bars, as they do in the game. A text's
// size follows the screen's height only.
constexpr double PixelsPerScale = 72.0;

// What the game's own HUD (the feed) measures in pixels at 1080 lines: it keeps its size and its
// shape on any screen, as a height-bound layout does.
inline double HudPixels(const Screen& s, double at1080) { return at1080 * s.height / 1080.0; }

struct PixelBox {
    double left, top, width, height;
};

inline double PixelX(const Screen& s, float x) { return static_cast<double>(x) * s.width; }
inline double PixelY(const Screen& s, float y) { return static_cast<double>(y) * s.height; }

// The game's rectangles are centred on their position.
inline PixelBox RectPixels(const Screen& s, float x, float y, float width, float height) {
    const double w = static_cast<double>(width) * s.width;
    const double h = static_cast<double>(height) * s.height;
    return PixelBox{PixelX(s, x) - w / 2, PixelY(s, y) - h / 2, w, h};
}

inline double FontPixels(const Screen& s, float scale) { return HudPixels(s, static_cast<double>(scale) * PixelsPerScale); }

// Left edge of a text `textWidth` pixels wide drawn at x; centred texts are centred on x.
inline double TextLeft(const Screen& s, float x, double textWidth, bool centred) {
    return centred ? PixelX(s, x) - textWidth / 2 : PixelX(s, x);
}

}  // namespace render
