#include <cstring>
#include <functional>

#include "runtime/screen.h"
#include "test_support.h"

namespace {

class ScreenTest : public GameTest {};

struct SequenceCase {
    const char* what;
    std::function<void()> output;
    std::vector<std::string> calls;
};

TEST_F(ScreenTest, EachRoutineIssuesItsFixedNatives) {
    const SequenceCase cases[] = {
        {"rectangle", [] { DrawRectangle(0.5f, 0.25f, 0.125f, 0.0625f, 15, 16, 17, 220); },
         {"DRAW_RECT(0.5, 0.25, 0.125, 0.0625, 15, 16, 17, 220, 0)"}},
        {"centred text with colour codes", [] { DrawScreenText("~r~Failed: ~s~x", 0.5f, 0.25f, 0.375f, 1, 2, 3, 4, 1, true); },
         {"SET_TEXT_FONT(1)", "SET_TEXT_SCALE(0.375, 0.375)", "SET_TEXT_COLOUR(1, 2, 3, 4)", "SET_TEXT_CENTRE(1)",
          "SET_TEXT_DROP_SHADOW()", "BEGIN_TEXT_COMMAND_DISPLAY_TEXT(\"STRING\")",
          "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~r~Failed: ~s~x\")", "END_TEXT_COMMAND_DISPLAY_TEXT(0.5, 0.25, 0)"}},
        {"left-aligned text", [] { DrawScreenText("Michael", 0.75f, 0.125f, 0.25f, 255, 255, 255, 255, 0, false); },
         {"SET_TEXT_FONT(0)", "SET_TEXT_SCALE(0.25, 0.25)", "SET_TEXT_COLOUR(255, 255, 255, 255)", "SET_TEXT_CENTRE(0)",
          "SET_TEXT_DROP_SHADOW()", "BEGIN_TEXT_COMMAND_DISPLAY_TEXT(\"STRING\")",
          "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"Michael\")", "END_TEXT_COMMAND_DISPLAY_TEXT(0.75, 0.125, 0)"}},
        {"notification", [] { ShowNotification("~g~Spawned: ~s~a_c_husky"); },
         {"BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
          "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~g~Spawned: ~s~a_c_husky\")",
          "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)"}},
        {"sound", [] { PlayFrontendSound("NAV_UP_DOWN"); },
         {"PLAY_SOUND_FRONTEND(-1, \"NAV_UP_DOWN\", \"HUD_FRONTEND_DEFAULT_SOUNDSET\", 0)"}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearCalls();
        c.output();
        EXPECT_EQ(Calls(), c.calls);
    }
}

TEST_F(ScreenTest, AVeryLongTextReachesTheGameWholeAsOneComponent) {
    std::string text;
    while (text.size() < 5000) text += "~y~long ~s~text, ";

    DrawScreenText(text.c_str(), 0.5f, 0.5f, 0.3f, 255, 255, 255, 255, 0, false);
    ShowNotification(text.c_str());

    ASSERT_EQ(world().drawsThisFrame.size(), 1u);
    const sim::DrawCall& drawn = world().drawsThisFrame[0];
    EXPECT_EQ(drawn.label, "STRING");
    EXPECT_EQ(drawn.components, 1);
    EXPECT_EQ(drawn.text, text);
    ASSERT_EQ(world().feed.size(), 1u);
    const sim::FeedPost& post = world().feed[0];
    EXPECT_EQ(post.label, "STRING");
    EXPECT_EQ(post.components, 1);
    EXPECT_EQ(post.text, text);
    EXPECT_FALSE(post.blink);
    EXPECT_TRUE(post.showInBrief);
}

TEST_F(ScreenTest, EachTextCarriesOnlyItsOwnStyle) {
    struct Style {
        float scale;
        std::int32_t r, g, b, a, font;
        bool centred;
    };
    // The third text repeats the second's style: a routine that skipped an unchanged setting
    // would leave it at the game's default there.
    const Style styles[] = {{0.5f, 10, 20, 30, 40, 1, false}, {0.25f, 50, 60, 70, 80, 4, true},
                            {0.25f, 50, 60, 70, 80, 4, true}};
    for (const Style& s : styles) DrawScreenText("text", 0.5f, 0.5f, s.scale, s.r, s.g, s.b, s.a, s.font, s.centred);

    ASSERT_EQ(world().drawsThisFrame.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("text " + std::to_string(i + 1));
        const Style& want = styles[i];
        const sim::TextStyle& got = world().drawsThisFrame[i].style;
        EXPECT_EQ(got.font, want.font);
        EXPECT_EQ(got.scaleX, want.scale);
        EXPECT_EQ(got.scaleY, want.scale);
        EXPECT_EQ((std::vector<int>{got.r, got.g, got.b, got.a}), (std::vector<int>{want.r, want.g, want.b, want.a}));
        EXPECT_EQ(got.centred, want.centred);
        EXPECT_TRUE(got.dropShadow);
    }
}

TEST(FormatLine, KeepsWithinItsBufferAndRefusesWhatDoesNotFit) {
    struct Guarded {
        char line[FormattedLineSize];
        char guard[32];
    };
    struct Case {
        std::size_t length;
        int result;
    };
    const Case cases[] = {{0, 0}, {20, 20}, {63, 63}, {64, -1}, {500, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        Guarded g;
        std::memset(g.guard, 0x5A, sizeof g.guard);
        const std::string text(c.length, 'x');
        EXPECT_EQ(FormatLine(g.line, "%s", text.c_str()), c.result);
        if (c.result >= 0) EXPECT_EQ(std::string(g.line), text);
        EXPECT_EQ(std::string(g.guard, sizeof g.guard), std::string(sizeof g.guard, '\x5A'));
    }

    char pageLine[FormattedLineSize];
    EXPECT_EQ(FormatLine(pageLine, "Page %d/%d  |  %d items", 2, 3, 30), 21);
    EXPECT_STREQ(pageLine, "Page 2/3  |  30 items");
}

}  // namespace
