#pragma once
// From the game's normalised screen units to pixels of the picture.

namespace render {

constexpr int CanvasWidth = 1920;
constexpr int CanvasHeight = 1080;

// Pixel size of the font's em square for a text scale of 1: at 1080 lines the menu's 0.3 names
// come out at about 22 px and sit inside their 41 px bars, as they do in the game.
constexpr double PixelsPerScale = 72.0;

struct PixelBox {
    double left, top, width, height;
};

inline double PixelX(float x) { return static_cast<double>(x) * CanvasWidth; }
inline double PixelY(float y) { return static_cast<double>(y) * CanvasHeight; }

// The game's rectangles are centred on their position.
inline PixelBox RectPixels(float x, float y, float width, float height) {
    const double w = static_cast<double>(width) * CanvasWidth;
    const double h = static_cast<double>(height) * CanvasHeight;
    return PixelBox{PixelX(x) - w / 2, PixelY(y) - h / 2, w, h};
}

inline double FontPixels(float scale) { return static_cast<double>(scale) * PixelsPerScale; }

// Left edge of a text `textWidth` pixels wide drawn at x; centred texts are centred on x.
inline double TextLeft(float x, double textWidth, bool centred) {
    return centred ? PixelX(x) - textWidth / 2 : PixelX(x);
}

}  // namespace render
