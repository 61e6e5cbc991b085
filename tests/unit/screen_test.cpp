/*
 * Checks the screen helpers against the simulated game. Each drawing, text, notification and sound
 * routine must issue a fixed run of natives. A text longer than 99 bytes must go in pieces that
 * break neither a UTF-8 character nor a ~ code, and the drawn and posted forms must split the same
 * way. Each text must carry its full style, and FormatLine must refuse what its buffer cannot
 * hold. Each case first clears the recorded calls, or the world's draw and feed lists, so its
 * expectations see only what that case issued.
 */
#include <cstring>
#include <functional>

#include "runtime/screen.h"
#include "test_support.h"

namespace {

// Adds nothing to GameTest; it only groups these tests under one fixture name.
class ScreenTest : public GameTest {};

// One routine to run, the label SCOPED_TRACE shows for it, and the exact native calls it must
// record, in order, as formatted strings.
struct SequenceCase {
    const char* what;
    std::function<void()> output;
    std::vector<std::string> calls;
};

// The whole call list is compared, so a missing, extra or reordered native fails. DRAW_RECT gets a
// trailing 0 the caller never passes, and text goes to the game unchanged, colour codes included.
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
        {"text within a wrap", [] {
             // SET_TEXT_WRAP appears only when a wrap is passed, between the drop shadow and the
             // BEGIN call, and carries the wrap's two values in order.
             const TextWrap wrap = {0.75f, 0.875f};
             DrawScreenText("Michael", 0.75f, 0.5f, 0.25f, 1, 2, 3, 4, 0, false, &wrap);
         },
         {"SET_TEXT_FONT(0)", "SET_TEXT_SCALE(0.25, 0.25)", "SET_TEXT_COLOUR(1, 2, 3, 4)", "SET_TEXT_CENTRE(0)",
          "SET_TEXT_DROP_SHADOW()", "SET_TEXT_WRAP(0.75, 0.875)", "BEGIN_TEXT_COMMAND_DISPLAY_TEXT(\"STRING\")",
          "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"Michael\")", "END_TEXT_COMMAND_DISPLAY_TEXT(0.75, 0.5, 0)"}},
        {"text measured", [] { MeasureScreenText("~y~Michael", 0.25f, 1); },
         {"SET_TEXT_FONT(1)", "SET_TEXT_SCALE(0.25, 0.25)", "BEGIN_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT(\"STRING\")",
          "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~y~Michael\")", "END_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT(1)"}},
        {"notification", [] { ShowNotification("~g~Spawned: ~s~a_c_husky"); },
         {"BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
          "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~g~Spawned: ~s~a_c_husky\")",
          "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)"}},
        {"sound", [] { PlayFrontendSound("NAV_UP_DOWN"); },
         {"PLAY_SOUND_FRONTEND(-1, \"NAV_UP_DOWN\", \"HUD_FRONTEND_DEFAULT_SOUNDSET\", 0)"}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, Calls() would still hold the previous case's natives.
        ClearCalls();
        c.output();
        EXPECT_EQ(Calls(), c.calls);
    }
}

// Returns the part repeated the given number of times; zero or fewer gives an empty string.
std::string Repeat(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// Turns pieces into their byte lengths, so a split compares as plain numbers.
std::vector<std::size_t> Lengths(const std::vector<std::string>& pieces) {
    std::vector<std::size_t> lengths;
    for (const std::string& piece : pieces) lengths.push_back(piece.size());
    return lengths;
}

// A text longer than one component holds goes in pieces of at most 99 bytes, each ending on a
// character's first byte and outside the game's ~ codes; ten at most. Drawn and posted alike.
TEST_F(ScreenTest, ALongTextGoesInPiecesOfWholeCharactersAndCodes) {
    // Per the case names below, these are characters of one, two, three and four bytes, used to
    // put a character's bytes across the 99-byte limit.
    const std::string a = "a", e = "\xC3\xA9", hiragana = "\xE3\x81\x82", smile = "\xF0\x9F\x98\x80";
    // Opens and closes with a code, so ~ must pair from the text's start: 30 bytes with two codes
    // already closed.
    const std::string spoofed = "~g~Spoofed active hash to: ~s~";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::size_t> pieces;  // their lengths; 10 x 99 = 990 bytes at most
    };
    // The cap: once ten full pieces are taken, any further bytes are dropped.
    const std::vector<std::size_t> tenFull(10, 99);
    // Worked cuts: 49 two-byte characters fill 98 bytes, and the 50th would end on byte 100, so it
    // starts the next piece. One letter plus 32 three-byte characters is 97 bytes. 24 four-byte
    // characters make 96. 97 letters plus "~y~" would end on byte 100, so the code moves whole:
    // 97, then 3 + 50 = 53. The 18-byte HUD code after 90 letters gives 90, then 18 + 81 = 99,
    // then 19. A code over 99 bytes is cut where the piece fills.
    const Case cases[] = {
        {"98 bytes", Repeat(a, 98), {98}},
        {"99 bytes", Repeat(a, 99), {99}},
        {"100 bytes", Repeat(a, 100), {99, 1}},
        {"250 bytes", Repeat(a, 250), {99, 99, 52}},
        {"1,200 bytes: ten pieces, the rest left out", Repeat(a, 1200), tenFull},
        {"98 bytes of 2-byte characters", Repeat(e, 49), {98}},
        {"100 bytes of 2-byte characters: the 50th is not split", Repeat(e, 50), {98, 2}},
        {"250 bytes of 2-byte characters", Repeat(e, 125), {98, 98, 54}},
        {"1,200 bytes of 2-byte characters", Repeat(e, 600), std::vector<std::size_t>(10, 98)},
        {"99 bytes of 3-byte characters", Repeat(hiragana, 33), {99}},
        {"100 bytes of 3-byte characters after a letter", a + Repeat(hiragana, 33), {97, 3}},
        {"250 bytes of 3-byte characters after a letter", a + Repeat(hiragana, 83), {97, 99, 54}},
        {"1,200 bytes of 3-byte characters after a letter: cut on a character",
         a + Repeat(hiragana, 399) + "zz", {97, 99, 99, 99, 99, 99, 99, 99, 99, 99}},
        {"over 990 bytes, a character across the 990th: the tenth piece ends before it",
         Repeat(a, 989) + e + Repeat(a, 50), {99, 99, 99, 99, 99, 99, 99, 99, 99, 98}},
        {"4-byte characters, the cut on their last byte", Repeat(smile, 30), {96, 24}},
        {"bytes that are not UTF-8: cut where the piece is full", Repeat("\x80", 150), {99, 51}},
        {"a code that ends the piece", Repeat(a, 96) + "~y~" + Repeat(a, 50), {99, 50}},
        {"a code across the cut goes whole into the next piece", Repeat(a, 97) + "~y~" + Repeat(a, 50), {97, 53}},
        {"a code that begins on the piece's last byte", Repeat(a, 98) + "~y~" + Repeat(a, 50), {98, 53}},
        {"a code that begins the next piece", Repeat(a, 99) + "~y~" + Repeat(a, 50), {99, 53}},
        {"a long code across the cut", Repeat(a, 90) + "~HUD_COLOUR_GREEN~" + Repeat(a, 100), {90, 99, 19}},
        {"codes pair up from the text's start", spoofed + Repeat(a, 67) + "~r~" + Repeat(a, 40), {97, 43}},
        {"a ~ that nothing closes is no code", Repeat(a, 97) + "~" + Repeat(a, 60), {99, 59}},
        {"a code longer than a piece is cut", "~" + Repeat(a, 150) + "~" + Repeat(a, 10), {99, 63}},
        {"so is one that begins near the cut", Repeat(a, 97) + "~" + Repeat(a, 150) + "~" + Repeat(a, 10), {99, 99, 61}},
        {"after a code too long for a piece the pairs still hold",
         "~" + Repeat(a, 150) + "~" + Repeat(a, 44) + "~y~" + Repeat(a, 10), {99, 97, 13}},
    };
    // Drawn and posted lists and the call log are all cleared, so index 0 and call 6 below belong
    // to this case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().drawsThisFrame.clear();
        world().feed.clear();
        ClearCalls();
        DrawScreenText(c.text.c_str(), 0.5f, 0.25f, 0.3f, 255, 255, 255, 255, 0, false);
        ShowNotification(c.text.c_str());

        // The pieces' total is the prefix of the text that the game ends up showing; for 1,200
        // letters that is 990.
        std::size_t kept = 0;
        for (std::size_t length : c.pieces) kept += length;
        // Up to 99 bytes the text stays one component under "STRING"; above that the split text
        // goes under "CELL_EMAIL_BCON".
        const std::string label = c.text.size() <= 99 ? "STRING" : "CELL_EMAIL_BCON";
        ASSERT_EQ(world().drawsThisFrame.size(), 1u);
        ASSERT_EQ(world().feed.size(), 1u);
        const sim::DrawCall& drawn = world().drawsThisFrame[0];
        const sim::FeedPost& post = world().feed[0];
        EXPECT_EQ(drawn.label, label);
        EXPECT_EQ(post.label, label);
        EXPECT_EQ(Lengths(drawn.kept.texts), c.pieces);
        EXPECT_EQ(post.kept.texts, drawn.kept.texts);
        EXPECT_EQ(drawn.text, c.text.substr(0, kept));
        EXPECT_EQ(post.text, drawn.text);
        // Zero cut means no piece reached the game over 99 bytes, and zero unused means no piece
        // went beyond the label's places, in both the drawn and the posted form.
        EXPECT_EQ(drawn.kept.cut + drawn.kept.unused + post.kept.cut + post.kept.unused, 0);
        if (c.text.size() <= 99) {
            // As it always went: the text itself, one component under "STRING".
            const std::string component = "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"" + c.text + "\")";
            EXPECT_EQ(CallsNamed("ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME"),
                      (std::vector<std::string>{component, component}));
            // Call 6 is the drawn text's component: font, scale, colour, centre, shadow and BEGIN
            // come first. The pointer itself must be the caller's, so a short text is passed
            // through, not copied.
            EXPECT_EQ(reinterpret_cast<const char*>(world().calls.at(6).args.at(0)), c.text.c_str());
        }
    }
}

// Each text must set font, scale, colour, centring and drop shadow itself, never relying on what
// an earlier text set.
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
    // All three are drawn before any check, so each style is read from its own draw call.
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

// FormatLine returns the length written, or -1 when the output does not fit. The cases put the
// limit between 63 and 64 characters.
TEST(FormatLine, KeepsWithinItsBufferAndRefusesWhatDoesNotFit) {
    // The guard sits straight after the line, so any byte written past the buffer shows up in it.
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
        // The guard is filled with a known byte before each call and must come back unchanged,
        // even when the call refuses.
        std::memset(g.guard, 0x5A, sizeof g.guard);
        const std::string text(c.length, 'x');
        EXPECT_EQ(FormatLine(g.line, "%s", text.c_str()), c.result);
        // On a refusal the line's contents are left unchecked; only the return value and the guard
        // matter.
        if (c.result >= 0) EXPECT_EQ(std::string(g.line), text);
        EXPECT_EQ(std::string(g.guard, sizeof g.guard), std::string(sizeof g.guard, '\x5A'));
    }

    char pageLine[FormattedLineSize];
    // 21 is the length of "Page 2/3  |  30 items", without the terminator.
    EXPECT_EQ(FormatLine(pageLine, "Page %d/%d  |  %d items", 2, 3, 30), 21);
    EXPECT_STREQ(pageLine, "Page 2/3  |  30 items");
}

}  // namespace
