#pragma once
// The only ways the plugin draws, measures a text, posts to the feed and plays sounds.
#include <cstdint>
#include <cstdio>

#include "platform.h"

void DrawRectangle(float x, float y, float width, float height, std::int32_t red, std::int32_t green,
                   std::int32_t blue, std::int32_t alpha);
// From where to where across the screen, in screen widths, a text may run before the game breaks it
// onto the next line below.
struct TextWrap {
    float start, end;
};

// A text longer than one of the game's text components goes in pieces (text_components.h). With a
// wrap, on as many lines as it takes within it; without, the game breaks it at the screen's edge.
void DrawScreenText(const char* text, float x, float y, float scale, std::int32_t red, std::int32_t green,
                    std::int32_t blue, std::int32_t alpha, std::int32_t font, bool centred,
                    const TextWrap* wrap = nullptr);
// How wide the game would draw the text at this scale in this font, in screen widths.
float MeasureScreenText(const char* text, float scale, std::int32_t font);
void ShowNotification(const char* text);
void PlayFrontendSound(const char* soundName);

constexpr int FormattedLineSize = 64;

// Bounded formatting of a line that carries numbers; a formatter failure comes back as -1.
template <typename... Args>
int FormatLine(char (&line)[FormattedLineSize], const char* format, Args... args) {
    int written = sprintf_s(line, sizeof line, format, args...);
    return written < 0 ? -1 : written;
}
