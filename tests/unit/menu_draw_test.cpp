/*
 * Checks what the menu draws: DrawMenu's draws in the simulated world, one frame at a time, each
 * turned into a line of text. Those lines are compared with lines built independently here from
 * the layout constants. ExpectedMenu reads the same catalogue (SkinCount, SkinAt) and Menu state
 * that FillCatalogue and Show set, so each case fills the catalogue first, then sets the menu,
 * then draws. Floats are printed together with their bits, so matching lines mean bit-identical
 * positions. Measure turns one frame into pixels, so that other screen widths can be held to the
 * 1920-wide shape.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "menu/menu_draw.h"
#include "menu/menu_input.h"
#include "menu_test_support.h"
#include "test_support.h"

namespace {

struct Colour {
    std::int32_t r, g, b, a;
};

// The bits are copied with memcpy rather than a pointer cast, which keeps this defined behaviour;
// 1.0f gives 0x3F800000.
std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Floats are shown by their bits, so equal lines mean bit-for-bit equal positions. Every draw the
// menu makes has the stereo flag off.
std::string F(float value) {
    char buffer[48];
    // "%.9g" prints enough digits to tell any two floats apart; the bracketed bits then settle
    // equality exactly.
    std::snprintf(buffer, sizeof buffer, "%.9g[%08X]", static_cast<double>(value), Bits(value));
    return buffer;
}

std::string RectLine(float x, float y, float width, float height, Colour c, std::int32_t stereo = 0) {
    return "rect " + F(x) + " " + F(y) + " " + F(width) + "x" + F(height) + " rgba " + std::to_string(c.r) + "," +
           std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + " stereo " +
           std::to_string(stereo);
}

// The fixed tail (drop shadow, label STRING, one component, stereo 0) is the one every ordinary
// menu text must have. Line prints those parts from the draw, so a draw that differs in any of
// them fails to match.
std::string TextLine(const std::string& text, float x, float y, float scale, Colour c, int font, bool centred) {
    return "text \"" + text + "\" " + F(x) + " " + F(y) + " scale " + F(scale) + "/" + F(scale) + " rgba " +
           std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) +
           " font " + std::to_string(font) + (centred ? " centred" : " left") + " shadow label STRING parts 1 stereo 0";
}

// Rectangles reuse RectLine, so expected and drawn rectangles go through the same formatting.
std::string Line(const sim::DrawCall& d) {
    if (d.kind == sim::DrawCall::Rect) return RectLine(d.x, d.y, d.width, d.height, {d.r, d.g, d.b, d.a}, d.stereo);
    std::string line = "text \"" + d.text + "\" " + F(d.x) + " " + F(d.y) + " scale " + F(d.style.scaleX) + "/" +
                       F(d.style.scaleY) + " rgba " + std::to_string(d.style.r) + "," + std::to_string(d.style.g) +
                       "," + std::to_string(d.style.b) + "," + std::to_string(d.style.a) + " font " +
                       std::to_string(d.style.font) + (d.style.centred ? " centred" : " left") +
                       (d.style.dropShadow ? " shadow" : " flat") + " label " + d.label + " parts " +
                       std::to_string(d.components) + " stereo " + std::to_string(d.stereo);
    return line;
}

// The row base in single precision, one operation at a time in the order the layout fixes.
float RowY(int k) {
    // RowY(0) is (0 * 0.042f + 0.14f) + 0.018f.
    // FirstRowFollowsTheOrderOfAdditionsNotTheRoundedConstant asserts that its bits differ from
    // those of 0.158f.
    float y = static_cast<float>(k) * 0.042f;
    y = y + 0.14f;
    return y + 0.018f;
}

// These are RowY's steps with 0.028f as the last term. rows is the number of rows drawn on the
// page, so with 14 rows the page line sits at 14 * 0.042f + 0.14f + 0.028f.
float PageLineY(int rows) {
    float y = static_cast<float>(rows) * 0.042f;
    y = y + 0.14f;
    return y + 0.028f;
}

const Colour White = {255, 255, 255, 255};
const Colour Green = {46, 204, 113, 180};
const Colour OrangeRed = {232, 57, 14, 180};

// What the open menu must draw for the current catalogue and menu state.
std::vector<std::string> ExpectedMenu(const std::string& pageLine) {
    const int count = SkinCount();
    // Pages hold 14 rows, and last is clamped to the catalogue. With 30 entries on page 2, first
    // is 28 and last is 30: two rows. With 8 entries on page 1, first is 14 and last is 8, so no
    // row is drawn and the page line is built from PageLineY(-6).
    const int first = Menu.pageIndex * 14;
    const int last = count < first + 14 ? count : first + 14;
    std::vector<std::string> lines = {
        RectLine(0.8f, 0.13f, 0.18f, 0.038f, {232, 57, 14, 240}),
        TextLine("Pellucan Orvisten", 0.8f, 0.118f, 0.38f, White, 1, true),
    };
    for (int i = first; i < last; ++i) {
        const float y = RowY(i - first);
        lines.push_back(RectLine(0.8f, y + 0.021f, 0.18f, 0.038f, {15, 15, 15, 220}));
        // The highlight is drawn over the same rectangle as the row bar, after it. Both are alpha
        // 180, which HighlightIsGreenOnPatchRowsAndOrangeRedOnOthers uses to pick the highlights
        // out.
        if (i == Menu.selectedIndex) {
            lines.push_back(RectLine(0.8f, y + 0.021f, 0.18f, 0.038f, SkinAt(i).isPatch ? Green : OrangeRed));
        }
        lines.push_back(TextLine(SkinAt(i).name, 0.72f, y + 0.008f, 0.3f, White, 0, false));
    }
    // After the rows come the page line, placed under the last row drawn, and then the key hint at
    // a fixed height.
    lines.push_back(TextLine(pageLine, 0.8f, PageLineY(last - first), 0.26f, {180, 180, 180, 255}, 0, true));
    lines.push_back(TextLine("G+S Toggle  |  Enter Apply  |  Backspace Close", 0.8f, 0.94f, 0.24f,
                             {140, 140, 140, 200}, 0, true));
    return lines;
}

class MenuDrawTest : public GameTest {
protected:
    std::vector<std::string> Draw() {
        // The frame's draws are cleared first, so the lines returned are DrawMenu's alone.
        world().drawsThisFrame.clear();
        DrawMenu();
        std::vector<std::string> lines;
        for (const sim::DrawCall& d : world().drawsThisFrame) lines.push_back(Line(d));
        return lines;
    }
    // Open on this row and page, on the screen the game has.
    void Show(std::int32_t selected, std::int32_t page) {
        // The menu state is set directly rather than through the chord. The ratio is copied from
        // the world so drawing does not depend on any earlier GET_ASPECT_RATIO call.
        Menu.menuOpen = true;
        Menu.selectedIndex = selected;
        Menu.pageIndex = page;
        Menu.aspectRatio = world().AspectRatio();
    }
    void OpenOn(int width, int height) { ASSERT_TRUE(OpenMenuOn(width, height)); }
};

TEST_F(MenuDrawTest, DrawsTheCurrentPageInOrderAtExactPositions) {
    struct Case {
        const char* what;
        int count;
        std::int32_t page, selected;
        const char* pageLine;
        std::size_t draws;
    };
    // The expected draw count is 2 for the header, 2 per row, 1 for a highlight on this page, and
    // 2 for the page line and hint. The two cases past the end have no highlight term: 2 + 8 * 2 +
    // 2 = 20, and 4 for a page with no rows.
    const Case cases[] = {
        {"30 entries, page 0: 14 rows", 30, 0, 0, "Page 1/3  |  30 items", 2 + 14 * 2 + 1 + 2},
        {"30 entries, page 2: entries 28 and 29", 30, 2, 28, "Page 3/3  |  30 items", 2 + 2 * 2 + 1 + 2},
        {"highlight on the last row of a page", 30, 1, 27, "Page 2/3  |  30 items", 2 + 14 * 2 + 1 + 2},
        {"14 entries make one page", 14, 0, 13, "Page 1/1  |  14 items", 2 + 14 * 2 + 1 + 2},
        {"15 entries, second page holds one row", 15, 1, 14, "Page 2/2  |  15 items", 2 + 1 * 2 + 1 + 2},
        // A rebuild that shortened the catalogue: the selection lies past its end.
        {"selection past the end: no highlight", 8, 0, 10, "Page 1/1  |  8 items", 2 + 8 * 2 + 2},
        {"page past the last: no rows", 8, 1, 20, "Page 2/1  |  8 items", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillCatalogue(c.count);
        Show(c.selected, c.page);
        const std::vector<std::string> drawn = Draw();
        EXPECT_EQ(drawn, ExpectedMenu(c.pageLine));
        EXPECT_EQ(drawn.size(), c.draws);
    }
}

// The game's 16:9 screens, as GET_ASPECT_RATIO answers for them, draw the layout as it stands; so
// does a ratio that no screen has (0, infinite, not a number).
TEST_F(MenuDrawTest, SixteenByNineScreensDrawTheLayoutBitForBit) {
    struct Case {
        int width, height;
    };
    const Case screens[] = {{1920, 1080}, {1280, 720}, {3840, 2160}, {1366, 768}, {1360, 768},
                            {0, 1080},    {1920, 0},   {0, 0}};
    FillCatalogue(30);
    for (const Case& c : screens) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Each screen reopens the menu, so the ratio is asked again for that screen before the
        // same row and page are drawn.
        OpenOn(c.width, c.height);
        Show(27, 1);
        EXPECT_EQ(Draw(), ExpectedMenu("Page 2/3  |  30 items"));
    }
}

// What the player sees of the menu at 1080 lines, in pixels.
struct MenuPixels {
    double barWidth;     // every bar's
    double barsRight;    // from the bars' right edge to the screen's
    double nameInset;    // from the bars' left edge to a name's left
    double centredOff;   // a centred text's distance from the bars' middle, the largest
    std::vector<std::string> vertical;  // everything but x and width, bit for bit
};

MenuPixels Measure(const std::vector<sim::DrawCall>& draws, int width) {
    MenuPixels m{};
    const sim::DrawCall& header = draws.at(0);
    m.barWidth = static_cast<double>(header.width) * width;
    const double barLeft = (static_cast<double>(header.x) - header.width / 2.0) * width;
    m.barsRight = width - (static_cast<double>(header.x) + header.width / 2.0) * width;
    for (const sim::DrawCall& d : draws) {
        // Only y and height, or y and scale, are kept here, so the vertical layout must stay
        // bit-identical across widths while x and width may change.
        std::string line = d.kind == sim::DrawCall::Rect ? "rect " + F(d.y) + " " + F(d.height)
                                                          : "text \"" + d.text + "\" " + F(d.y) + " " + F(d.style.scaleX);
        m.vertical.push_back(line);
        if (d.kind == sim::DrawCall::Rect) {
            EXPECT_EQ(Bits(d.x), Bits(header.x));
            EXPECT_EQ(Bits(d.width), Bits(header.width));
        } else if (d.style.centred) {
            m.centredOff = std::max(m.centredOff, std::fabs(static_cast<double>(d.x) - header.x) * width);
        } else {
            // Each left-aligned text overwrites the value, so the last name's inset is the one
            // kept.
            m.nameInset = static_cast<double>(d.x) * width - barLeft;
        }
    }
    return m;
}

// The 16:9 frame is measured first and pinned to known pixel values. Every other width at 1080
// lines must then keep those pixel sizes within one pixel.
TEST_F(MenuDrawTest, OnAnyScreenTheMenuKeepsItsShapeAtTheRightEdge) {
    FillCatalogue(30);
    OpenOn(1920, 1080);
    Show(3, 0);
    Draw();
    const MenuPixels wide = Measure(world().drawsThisFrame, 1920);
    ASSERT_NEAR(wide.barWidth, 345.6, 0.01);
    ASSERT_NEAR(wide.nameInset, 19.2, 0.01);
    ASSERT_NEAR(wide.barsRight, 211.2, 0.01);

    struct Case {
        const char* what;
        int width;
    };
    const Case screens[] = {{"21:9", 2520}, {"21:9 monitor, 2560 x 1080", 2560}, {"32:9", 3840},
                            {"16:10", 1728}, {"4:3", 1440}, {"5:4", 1350}};
    for (const Case& c : screens) {
        SCOPED_TRACE(c.what);
        OpenOn(c.width, 1080);
        Show(3, 0);
        Draw();
        const MenuPixels m = Measure(world().drawsThisFrame, c.width);
        EXPECT_NEAR(m.barWidth, wide.barWidth, 1.0);
        EXPECT_NEAR(m.nameInset, wide.nameInset, 1.0);
        EXPECT_NEAR(m.barsRight, wide.barsRight, 1.0);
        EXPECT_LT(m.centredOff, 1e-3) << "the title, page line and key hint centred on the bars";
        EXPECT_EQ(m.vertical, wide.vertical);
    }
}

TEST_F(MenuDrawTest, TheScreenIsAskedOnceAsTheMenuOpens) {
    FillCatalogue(30);
    ClearCalls();
    OpenOn(2560, 1080);
    // Opening asks the ratio exactly once, with the stereo flag off.
    EXPECT_EQ(CallsNamed("GET_ASPECT_RATIO"), std::vector<std::string>{"GET_ASPECT_RATIO(0)"});
    const std::vector<std::string> ultrawide = Draw();

    // The screen changes while the menu is open: it keeps its layout until it opens again.
    world().screenWidth = 1920;
    ClearCalls();
    for (int frame = 0; frame < 3; ++frame) {
        world().tick += 200;
        HandleMenuInput();
        EXPECT_EQ(Draw(), ultrawide);
    }
    EXPECT_EQ(CallsNamed("GET_ASPECT_RATIO"), std::vector<std::string>{});
    // Only reopening takes the new screen, and then the 16:9 layout returns.
    OpenOn(1920, 1080);
    Show(0, 0);
    EXPECT_EQ(Draw(), ExpectedMenu("Page 1/3  |  30 items"));
}

TEST_F(MenuDrawTest, FirstRowFollowsTheOrderOfAdditionsNotTheRoundedConstant) {
    // This asserts the premise of the test: the step-by-step sum and the rounded constant really
    // do differ in their bits.
    ASSERT_NE(Bits(RowY(0)), Bits(0.158f));
    FillCatalogue(3);
    Show(0, 0);
    Draw();
    // Draw 2 is the first row's bar, after the header and title. Draw 4 is its name, because draw
    // 3 is the highlight of the selected row 0.
    const sim::DrawCall& rowBar = world().drawsThisFrame.at(2);
    const sim::DrawCall& name = world().drawsThisFrame.at(4);
    EXPECT_EQ(Bits(rowBar.y), Bits(RowY(0) + 0.021f));
    EXPECT_NE(Bits(rowBar.y), Bits(0.158f + 0.021f));
    EXPECT_EQ(Bits(name.y), Bits(RowY(0) + 0.008f));
    EXPECT_NE(Bits(name.y), Bits(0.158f + 0.008f));
}

TEST_F(MenuDrawTest, HighlightIsGreenOnPatchRowsAndOrangeRedOnOthers) {
    // The built-in catalogue has eight entries, and the first three are patches, which expected
    // encodes.
    AddBuiltInEntries();
    ASSERT_EQ(SkinCount(), 8);
    const Colour expected[] = {Green, Green, Green, OrangeRed, OrangeRed, OrangeRed, OrangeRed, OrangeRed};
    for (std::int32_t selected = 0; selected < 8; ++selected) {
        SCOPED_TRACE(SkinAt(selected).name);
        Show(selected, 0);
        Draw();
        std::vector<std::string> highlights;
        for (const sim::DrawCall& d : world().drawsThisFrame) {
            // The header is alpha 240 and the row bars 220, so alpha 180 picks out only the
            // highlight.
            if (d.kind == sim::DrawCall::Rect && d.a == 180) highlights.push_back(Line(d));
        }
        const Colour c = expected[selected];
        EXPECT_EQ(highlights,
                  std::vector<std::string>{RectLine(0.8f, RowY(selected) + 0.021f, 0.18f, 0.038f, c)});
    }
}

// Shortened on its bar, and whole beneath the page line while selected: longer than one component
// holds, so in pieces that the game shows one after the other, neither cut nor scaled down.
TEST_F(MenuDrawTest, LongNameIsDrawnWholeBeneathNeitherCutNorScaledDown) {
    FillCatalogue(2);
    const std::string longName = "a_m_y_" + std::string(300, 'x') + " ~r~tail";
    SkinCatalogue[1].name = longName;
    Show(1, 0);
    Draw();
    // The whole name is the frame's last draw. The other checks show it is neither cut nor scaled,
    // and that it is split into four components under a different label than ordinary texts.
    const sim::DrawCall& name = world().drawsThisFrame.back();
    EXPECT_EQ(name.text, longName);
    EXPECT_EQ(name.label, "CELL_EMAIL_BCON");
    EXPECT_EQ(name.components, 4);
    EXPECT_EQ(name.kept.cut, 0);
    EXPECT_EQ(Bits(name.style.scaleX), Bits(0.3f));
}

TEST_F(MenuDrawTest, ClosedMenuOrEmptyCatalogueDrawsNothing) {
    struct Case {
        const char* what;
        bool open;
        int count;
    };
    const Case cases[] = {{"closed", false, 30}, {"open but empty", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillCatalogue(c.count);
        Menu.menuOpen = c.open;
        ClearCalls();
        EXPECT_TRUE(Draw().empty());
        // Not only are there no draws: no native is called at all, including GET_ASPECT_RATIO.
        EXPECT_TRUE(Calls().empty());
    }
}

// With 100 entries, every selection is shown on its own page. The most a frame can hold is 16
// rectangles (header, 14 row bars, highlight) and 17 texts (title, 14 names, page line, hint).
TEST_F(MenuDrawTest, NoPageDrawsMoreThan16RectanglesAnd17Texts) {
    FillCatalogue(100);
    for (std::int32_t selected = 0; selected < 100; ++selected) {
        Show(selected, selected / 14);
        Draw();
        int rects = 0, texts = 0;
        for (const sim::DrawCall& d : world().drawsThisFrame) (d.kind == sim::DrawCall::Rect ? rects : texts)++;
        ASSERT_LE(rects, 16) << "selected " << selected;
        ASSERT_LE(texts, 17) << "selected " << selected;
    }
}

}  // namespace
