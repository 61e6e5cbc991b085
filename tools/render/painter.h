#pragma once
#include <string>

#include "draw_list.h"

namespace render {

// The faces standing in for the game's fonts, loaded from DejaVu's TrueType files in fontDir:
// font 0 is DejaVu Sans, font 1 DejaVu Serif Bold, any other number DejaVu Sans Mono.
bool LoadFonts(const std::string& fontDir, std::string& error);

// Paints the snapshot over a plain backdrop, with the feed at the lower left, into a PNG.
bool RenderPng(const DrawList& list, const std::string& pngPath, std::string& error);

}  // namespace render
