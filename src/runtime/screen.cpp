#include "screen.h"

#include "natives.h"
#include "text_components.h"

// The last argument of DRAW_RECT and END_TEXT_COMMAND_DISPLAY_TEXT is the stereo flag, always off
// here but always pushed: the game reads that slot either way, and an unpushed slot holds what an
// earlier call of any script left in it.

void DrawRectangle(float x, float y, float width, float height, std::int32_t red, std::int32_t green,
                   std::int32_t blue, std::int32_t alpha) {
    DRAW_RECT(x, y, width, height, red, green, blue, alpha, false);
}

namespace {

void AddComponents(const TextComponents& components) {
    for (int i = 0; i < components.count; ++i) ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(components.pieces[i]);
}

}  // namespace

// The game forgets the text style after each draw, so every text sets all of it again; a text
// with no wrap of its own breaks at the screen's right edge.
void DrawScreenText(const char* text, float x, float y, float scale, std::int32_t red, std::int32_t green,
                    std::int32_t blue, std::int32_t alpha, std::int32_t font, bool centred, const TextWrap* wrap) {
    TextComponents components;
    CutIntoComponents(text, components);
    SET_TEXT_FONT(font);
    SET_TEXT_SCALE(scale, scale);
    SET_TEXT_COLOUR(red, green, blue, alpha);
    SET_TEXT_CENTRE(centred);
    SET_TEXT_DROP_SHADOW();
    if (wrap != nullptr) SET_TEXT_WRAP(wrap->start, wrap->end);
    BEGIN_TEXT_COMMAND_DISPLAY_TEXT(components.label);
    AddComponents(components);
    END_TEXT_COMMAND_DISPLAY_TEXT(x, y, 0);
}

float MeasureScreenText(const char* text, float scale, std::int32_t font) {
    TextComponents components;
    CutIntoComponents(text, components);
    // As for a draw: the game forgets these after the measure.
    SET_TEXT_FONT(font);
    SET_TEXT_SCALE(scale, scale);
    BEGIN_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT(components.label);
    AddComponents(components);
    return END_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT(true);
}

void ShowNotification(const char* text) {
    TextComponents components;
    CutIntoComponents(text, components);
    BEGIN_TEXT_COMMAND_THEFEED_POST(components.label);
    AddComponents(components);
    END_TEXT_COMMAND_THEFEED_POST_TICKER(false, true);
}

void PlayFrontendSound(const char* soundName) {
    PLAY_SOUND_FRONTEND(-1, soundName, "HUD_FRONTEND_DEFAULT_SOUNDSET", false);
}
