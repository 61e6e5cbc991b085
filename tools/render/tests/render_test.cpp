/*
 * Tests the renderer's parts that need no cairo surface or fonts. They cover colour-code
 * splitting, unescaping and parsing of .draw files with their exact error messages, the mapping
 * from normalised units to pixels, wrapping with a byte-count measure, and UTF-8 sanitising. Each
 * test walks a table of cases and tags a failure with its input so the failing case shows.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "colour_text.h"
#include "draw_list.h"
#include "screen_map.h"

namespace render {
namespace {

const Rgba White = {255, 255, 255, 255};
// Alpha 200 lets the cases show that colour codes keep the text's own alpha.
const Rgba Grey = {180, 180, 180, 200};
using TextRun = render::Run;

// Returns a copy of c with its alpha set to a, through the comma operator.
Rgba Faded(Rgba c, int a) { return c.a = a, c; }

// Lets gtest print Runs, and so whole vectors of them, when an EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& os, const Run& run) {
    return os << "{\"" << run.text << "\" " << run.colour.r << "," << run.colour.g << "," << run.colour.b << ","
              << run.colour.a << "}";
}

TEST(ColourCodes, SplitsAtKnownCodesOnly) {
    struct Case {
        std::string text;
        Rgba base;
        std::vector<TextRun> runs;
    };
    // Only lowercase known codes split: ~b~, ~h~ and ~R~ stay as text, as does a lone trailing ~.
    // A doubled ~ keeps the first as text before the code. Runs of one colour merge, so a~s~b
    // gives ab; of two codes in a row the last wins; a code with no text after it gives no run.
    const Case cases[] = {
        {"Michael", White, {{"Michael", White}}},
        {"Skin: ~y~MP Male", White, {{"Skin: ", White}, {"MP Male", CodeYellow}}},
        {"~g~Spoofed active hash to: ~s~player_zero", White,
         {{"Spoofed active hash to: ", CodeGreen}, {"player_zero", White}}},
        // ~s~ returns to the text's own colour, not to white, and codes keep the text's alpha.
        {"~r~Failed: ~s~x", Grey, {{"Failed: ", Faded(CodeRed, 200)}, {"x", Grey}}},
        {"Skin menu: ~g~12 ~s~skins/patches", White,
         {{"Skin menu: ", White}, {"12 ", CodeGreen}, {"skins/patches", White}}},
        {"a~b~c~h~d", White, {{"a~b~c~h~d", White}}},
        {"~~g~x", White, {{"~", White}, {"x", CodeGreen}}},
        {"~R~big", White, {{"~R~big", White}}},
        {"50%~", White, {{"50%~", White}}},
        {"~g~", White, {}},
        {"a~s~b~g~~y~c", White, {{"ab", White}, {"c", CodeYellow}}},
        {"", White, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitColourCodes(c.text, c.base), c.runs) << c.text;
}

TEST(DrawFile, UnescapesLeftToRight) {
    // Escapes are read left to right, so a doubled backslash is taken as one backslash before the
    // following n is looked at. A backslash before any other byte, or at the very end, is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a\\tb", "a\tb"},
        {"two\\nlines", "two\nlines"},
        {"back\\\\slash", "back\\slash"},
        {"C:\\\\new", "C:\\new"},        // an escaped backslash before 'n' is no newline
        {"\\\\\\n", "\\\n"},
        {"odd\\x stays", "odd\\x stays"},
        {"trailing\\", "trailing\\"},
    };
    for (const auto& [field, text] : cases) EXPECT_EQ(UnescapeText(field), text) << field;
}

TEST(DrawFile, ReadsEveryItemInOrder) {
    // Lines may end in CRLF or LF and a blank line is skipped; numbers written with float noise
    // such as 0.800000012 still equal 0.8f. The text field is last and takes the rest of the line,
    // keeping the literal tab before tab, and an empty text after its tab is allowed.
    std::istringstream in(
        "frame\t42\r\n"
        "screen\t2560\t1080\r\n"
        "rect\t0.800000012\t0.129999995\t0.180000007\t0.0379999988\t232\t57\t14\t240\t0\r\n"
        "text\t0.800000012\t0.118000001\t0.379999995\t0.379999995\t1\t255\t255\t255\t255\t1\t1\t0\t0\t1\tPellucan Orvisten\n"
        "\n"
        "text\t0.72\t0.166\t0.3\t0.25\t0\t1\t2\t3\t4\t0\t0\t-7\t0.71\t0.89\tsuper\\tman \\\\ raw\ttab\n"
        "text\t0.5\t0.5\t0.3\t0.3\t0\t9\t9\t9\t9\t0\t1\t1\t0\t1\t\n"
        "feed\tSkin menu: ~g~12 ~s~skins/patches\n"
        "feed\tline\\none\n"
        "game\twasted\n");
    DrawList list;
    std::string error;
    ASSERT_TRUE(ParseDrawList(in, list, error)) << error;
    EXPECT_EQ(list.frame, 42);
    EXPECT_EQ(list.screen.width, 2560);
    EXPECT_EQ(list.screen.height, 1080);
    // Only rect and text lines become items; frame, screen, feed and game lines fill their own
    // fields.
    ASSERT_EQ(list.items.size(), 4u);

    const DrawItem& bar = list.items[0];
    EXPECT_EQ(bar.kind, DrawItem::Rect);
    EXPECT_EQ(bar.x, 0.8f);
    EXPECT_EQ(bar.y, 0.13f);
    EXPECT_EQ(bar.width, 0.18f);
    EXPECT_EQ(bar.height, 0.038f);
    EXPECT_EQ(bar.colour, (Rgba{232, 57, 14, 240}));
    EXPECT_EQ(bar.stereo, 0);

    const DrawItem& title = list.items[1];
    EXPECT_EQ(title.kind, DrawItem::Text);
    EXPECT_EQ(title.font, 1);
    EXPECT_TRUE(title.centred);
    EXPECT_TRUE(title.shadow);
    EXPECT_EQ(title.stereo, 0);
    EXPECT_EQ(title.text, "Pellucan Orvisten");

    const DrawItem& name = list.items[2];
    EXPECT_EQ(name.scaleX, 0.3f);
    EXPECT_EQ(name.scaleY, 0.25f);
    EXPECT_EQ(name.colour, (Rgba{1, 2, 3, 4}));
    EXPECT_FALSE(name.centred);
    EXPECT_FALSE(name.shadow);
    // Any integer is taken as the stereo flag, even -7.
    EXPECT_EQ(name.stereo, -7);
    EXPECT_EQ(name.wrapStart, 0.71f);
    EXPECT_EQ(name.wrapEnd, 0.89f);
    EXPECT_EQ(name.text, "super\tman \\ raw\ttab");

    EXPECT_EQ(list.items[3].text, "");
    EXPECT_EQ(list.items[3].stereo, 1);
    EXPECT_EQ(list.feed, (std::vector<std::string>{"Skin menu: ~g~12 ~s~skins/patches", "line\none"}));
    EXPECT_EQ(list.gameScreen, "wasted");
}

TEST(DrawFile, RejectsMalformedLinesByNumber) {
    // A rect needs nine fields after its name and a text fifteen; the last field takes the rest of
    // the line, so an extra rect field makes the stereo flag 0 tab 5, which fails as an integer.
    // Screens 0 or 40000 pixels wide are refused, and the game screen must be wasted or busted.
    const std::pair<std::string, std::string> cases[] = {
        {"frame\t1\nsound\tSELECT\n", "line 2: unknown item \"sound\""},
        {"rect\t0.8\t0.1\t0.18\t0.038\t1\t2\t3\t4\n", "line 1: rect needs 9 fields, found 8"},
        {"rect\t0.8\t0.1\t0.18\t0.038\t1\t2\t3\t4\t0\t5\n", "line 1: stereo flag \"0\t5\" is not an integer"},
        {"rect\t0,8\t0.1\t0.18\t0.038\t1\t2\t3\t4\t0\n", "line 1: x \"0,8\" is not a number"},
        {"text\t0.8\t0.1\t0.3\t0.3\t0\t1\t2\t3\t4\t2\t1\t0\t0\t1\tx\n", "line 1: centred flag \"2\" is not 0 or 1"},
        {"text\t0.8\t0.1\t0.3\t0.3\t0\t1\t2\t3\t4\t0\t1\t0\tx\n", "line 1: text needs 15 fields, found 13"},
        {"text\t0.8\t0.1\t0.3\t0.3\t0\t1\t2\t3\t4\t0\t1\toff\t0\t1\tx\n", "line 1: stereo flag \"off\" is not an integer"},
        {"text\t0.8\t0.1\t0.3\t0.3\t0\t1\t2\t3\t4\t0\t1\t0\t0\tright\tx\n", "line 1: wrap end \"right\" is not a number"},
        {"frame\t\n", "line 1: frame number \"\" is not an integer"},
        {"feed\n", "line 1: feed needs 1 fields, found 0"},
        {"screen\t1920\n", "line 1: screen needs 2 fields, found 1"},
        {"screen\t1920\twide\n", "line 1: screen height \"wide\" is not an integer"},
        {"screen\t0\t1080\n", "line 1: a screen of 0 x 1080 pixels cannot be drawn"},
        {"screen\t40000\t1080\n", "line 1: a screen of 40000 x 1080 pixels cannot be drawn"},
        {"game\tdrowned\n", "line 1: the game's screen \"drowned\" is not wasted or busted"},
    };
    for (const auto& [file, message] : cases) {
        std::istringstream in(file);
        DrawList list;
        std::string error;
        EXPECT_FALSE(ParseDrawList(in, list, error)) << file;
        EXPECT_EQ(error, message) << file;
    }
}

TEST(ScreenMap, MapsNormalisedUnitsToTheScreen) {
    const Screen full, ultrawide{2560, 1080}, deck{1280, 800};
    struct Case {
        Screen screen;
        float x, y, w, h;
        double left, top, width, height;
    };
    // Worked case: at 1920 x 1080 a 0.18 x 0.038 rect at (0.8, 0.13) is 345.6 x 41.04 px, with
    // left 1536 - 172.8 = 1363.2 and top 140.4 - 20.52 = 119.88; a rect centred at 0, 0 reaches
    // off the top left.
    const Case cases[] = {
        {full, 0.5f, 0.5f, 1.0f, 1.0f, 0, 0, 1920, 1080},
        {full, 0.8f, 0.13f, 0.18f, 0.038f, 1363.2, 119.88, 345.6, 41.04},
        {full, 0.0f, 0.0f, 0.1f, 0.2f, -96, -108, 192, 216},
        {ultrawide, 0.5f, 0.5f, 0.25f, 0.1f, 960, 486, 640, 108},
        {deck, 0.5f, 0.5f, 0.25f, 0.1f, 480, 360, 320, 80},
    };
    for (const Case& c : cases) {
        const PixelBox box = RectPixels(c.screen, c.x, c.y, c.w, c.h);
        EXPECT_NEAR(box.left, c.left, 1e-3) << c.x;
        EXPECT_NEAR(box.top, c.top, 1e-3) << c.y;
        EXPECT_NEAR(box.width, c.width, 1e-3) << c.w;
        EXPECT_NEAR(box.height, c.height, 1e-3) << c.h;
    }
    // Centred at 0.8, a 300 px text starts 150 px left of x: 1536 - 150 = 1386 on 1920 px, 2048 -
    // 150 = 1898 on 2560 px.
    EXPECT_NEAR(TextLeft(full, 0.72f, 300, false), 1382.4, 1e-3);
    EXPECT_NEAR(TextLeft(full, 0.8f, 300, true), 1386.0, 1e-3);
    EXPECT_NEAR(TextLeft(ultrawide, 0.8f, 300, true), 1898.0, 1e-3);
    // A text's size follows the height alone.
    EXPECT_NEAR(FontPixels(full, 0.3f), 21.6, 1e-3);
    EXPECT_NEAR(FontPixels(ultrawide, 0.3f), 21.6, 1e-3);
    EXPECT_NEAR(FontPixels(deck, 0.3f), 16.0, 1e-3);
}

// Concatenates a line's runs, ignoring colours, so wrap cases compare as plain strings.
std::string Joined(const Line& line) {
    std::string s;
    for (const TextRun& run : line) s += run.text;
    return s;
}

TEST(Wrapping, BreaksAtBlanksThenInsideLongWords) {
    // Every byte is 1 wide; lines hold 10.
    auto measure = [](const std::string& s) { return static_cast<double>(s.size()); };
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Codes take no width, so Skin: MP fits in 8. A word longer than the line is cut at 10 bytes.
    // The blank at a break is dropped, a trailing blank too, while blanks inside a line stay. A
    // newline forces a break, and empty text still gives one empty line.
    const Case cases[] = {
        {"short", {"short"}},
        {"exactly 10", {"exactly 10"}},
        {"Skin: ~y~MP Female", {"Skin: MP", "Female"}},
        {"one two three four", {"one two", "three four"}},
        {"a  b", {"a  b"}},
        {"superman_bvs_long", {"superman_b", "vs_long"}},
        {"to: superman_bvs_long", {"to:", "superman_b", "vs_long"}},
        {"first\nsecond", {"first", "second"}},
        {"trailing ", {"trailing"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const Line& line : WrapRuns(SplitColourCodes(c.text, White), 10, measure)) got.push_back(Joined(line));
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST(Wrapping, KeepsColoursAcrossBreaks) {
    auto measure = [](const std::string& s) { return static_cast<double>(s.size()); };
    // Spoofed active is 14 wide, and with the blank and player_zero it passes 16, so it breaks
    // there; the dropped blank leaves no run, and the second line keeps White from ~s~.
    const std::vector<Line> lines =
        WrapRuns(SplitColourCodes("~g~Spoofed active ~s~player_zero", White), 16, measure);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (Line{{"Spoofed active", CodeGreen}}));
    EXPECT_EQ(lines[1], (Line{{"player_zero", White}}));
}

TEST(Utf8, ReplacesOnlyWhatCairoWouldRefuse) {
    const std::pair<std::string, std::string> cases[] = {
        {"vito_mafia", "vito_mafia"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"caf\xE9", "caf\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},            // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"cut\xE2\x82", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    // Valid sequences of two, three and four bytes pass unchanged; each rejected byte becomes one
    // three-byte replacement, so the two-byte overlong gives two and the two leftover bytes of the
    // cut sequence give two.
    for (const auto& [bytes, utf8] : cases) EXPECT_EQ(SanitiseUtf8(bytes), utf8) << bytes;
}

}  // namespace
}  // namespace render
