// Every name on its bar: a name too wide for the room on its bar is drawn shortened with "...", the
// selected one whole beneath the page line, and each is measured once for a screen shape.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "menu/menu_draw.h"
#include "menu/menu_input.h"
#include "menu_test_support.h"
#include "test_support.h"

namespace {

std::string Repeat(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Everything of a draw but its text, bit for bit.
std::string Placing(const sim::DrawCall& d) {
    const sim::TextStyle& s = d.style;
    std::string line = std::to_string(d.kind);
    for (float f : {d.x, d.y, d.width, d.height, s.scaleX, s.scaleY, s.wrapStart, s.wrapEnd}) line += " " + std::to_string(Bits(f));
    for (int i : {d.r, d.g, d.b, d.a, s.r, s.g, s.b, s.a, s.font, static_cast<int>(s.centred), d.stereo}) line += " " + std::to_string(i);
    return line;
}

struct Shape {
    const char* what;
    int width, height;
};
const Shape Shapes[] = {{"16:9", 1920, 1080}, {"21:9", 2560, 1080}, {"4:3", 1440, 1080}};

class MenuNamesTest : public GameTest {
protected:
    void Catalogue(const std::vector<std::string>& names) {
        SkinCatalogue.clear();
        ++SkinCatalogueBuilds;
        for (std::size_t i = 0; i < names.size(); ++i) SkinCatalogue.push_back(SkinEntry{names[i], 0x6000u + static_cast<std::uint32_t>(i), false});
    }
    const std::vector<sim::DrawCall>& Draw() {
        world().drawsThisFrame.clear();
        DrawMenu();
        return world().drawsThisFrame;
    }
    // A frame of the open menu with no key down.
    int MeasuresOfAFrame() {
        const int before = world().textMeasures;
        world().tick += 200;
        HandleMenuInput();
        Draw();
        return world().textMeasures - before;
    }
    // The room a row's name has on its bar, as the menu drew it: from its x to the bar's right edge,
    // less the margin it keeps from the bar's left edge.
    static float Room(const std::vector<sim::DrawCall>& draws) {
        const sim::DrawCall& bar = draws.at(0);
        const float left = bar.x - bar.width / 2, right = bar.x + bar.width / 2, x = draws.at(4).x;
        return right - (x - left) - x;
    }
    // The name's longest start that fits with "..." after it, on a character and outside a code,
    // as the game measures it on this screen; or the name itself when it fits whole.
    std::string Fitting(const std::string& name, float room) {
        const float ratio = world().AspectRatio();
        if (sim::TextWidth(name, 0.3f, ratio) <= room) return name;
        std::string best;
        int tildes = 0;
        for (std::size_t cut = 0; cut < name.size() && cut <= 96; tildes += name[cut++] == '~') {
            if (tildes % 2 != 0 || (cut > 0 && IsContinuation(name[cut]))) continue;
            const std::string shortened = name.substr(0, cut) + "...";
            if (cut == 0 || sim::TextWidth(shortened, 0.3f, ratio) <= room) best = shortened;
        }
        return best;
    }
};

TEST_F(MenuNamesTest, ANameTooWideForItsBarIsShortenedToFitOnEveryScreen) {
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.what);
        Catalogue({"a_m_y_hipster_01"});
        ASSERT_TRUE(OpenMenuOn(shape.width, shape.height));
        const float room = Room(Draw());
        std::size_t most = 0;  // of the widest letter, as many as fit
        while (sim::TextWidth(std::string(most + 1, 'm'), 0.3f, world().AspectRatio()) <= room) ++most;
        ASSERT_GT(most, 10u);

        struct Case {
            const char* what;
            std::string name;
            bool whole;
        };
        const std::string e = "\xC3\xA9", hiragana = "\xE3\x81\x82";
        const Case cases[] = {
            {"short", "a_m_y_hipster_01", true},
            {"a story character's patch row", "[PATCH] Story as Franklin", true},
            {"exactly fitting", std::string(most, 'm'), true},
            {"colour codes take no room", "~y~" + std::string(most, 'm') + "~s~", true},
            {"one character too long", std::string(most + 1, 'm'), false},
            {"150 bytes", "a_f_y_" + Repeat("far_from_home_", 10) + "upgrad", false},
            {"2-byte characters at the cut", "orv_f_" + Repeat(e, 40), false},
            {"3-byte characters at the cut", "orv_f_" + Repeat(hiragana, 40), false},
            // Codes take no room, so the cut comes at the most a shortened name holds, 96 bytes,
            // which falls inside a character.
            {"a character across the most bytes shortened", Repeat("~y~", 29) + "~gg~" + Repeat(e, 40), false},
            {"a ~ code at the cut", std::string(most - 2, 'm') + "~HUD_COLOUR_GREEN~" + std::string(20, 'm'), false},
            {"a ~ code kept before the cut", "~y~" + std::string(most + 5, 'm'), false},
            {"a ~ that nothing closes", std::string(most - 3, 'm') + "~" + std::string(20, 'm'), false},
            {"1,200 bytes", Repeat("a_m_y_~g~x~s~", 93), false},
        };
        std::vector<std::string> names;
        for (const Case& c : cases) names.push_back(c.name);
        Catalogue(names);
        const std::vector<sim::DrawCall>& draws = Draw();
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(cases[i].what);
            const sim::DrawCall& drawn = draws.at(4 + 2 * i);  // after the header, the title, the first row's highlight
            EXPECT_EQ(drawn.text, Fitting(names[i], room));
            EXPECT_EQ(drawn.text == names[i], cases[i].whole);
            EXPECT_LE(drawn.textWidth, room);
            EXPECT_FALSE(drawn.wrapped);
            if (!cases[i].whole) EXPECT_EQ(drawn.label, "STRING") << "a shortened name is one text component";
        }
    }
}

TEST_F(MenuNamesTest, TheSelectedShortenedNameIsShownWholeBeneathThePageLine) {
    const std::string name = "a_f_y_" + Repeat("far_from_home_", 10) + "upgrad";
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.what);
        Catalogue({"a_m_y_hipster_01", name, "a_m_y_skater_01"});
        ASSERT_TRUE(OpenMenuOn(shape.width, shape.height));
        const std::vector<sim::DrawCall> fitting = Draw();
        ASSERT_EQ(fitting.size(), 11u) << "nothing beneath the page line for a name that fits";

        Menu.selectedIndex = 1;
        const std::vector<sim::DrawCall> draws = Draw();
        ASSERT_EQ(draws.size(), 12u);
        const sim::DrawCall &bar = draws.at(0), &row = draws.at(6), &pageLine = draws.at(9), &whole = draws.at(11);
        EXPECT_EQ(row.text.substr(row.text.size() - 3), "...");
        EXPECT_EQ(whole.text, name);
        EXPECT_EQ(whole.kept.cut + whole.kept.unused, 0);
        EXPECT_EQ(Bits(whole.x), Bits(row.x));
        EXPECT_GT(whole.y, pageLine.y + 0.02f) << "beneath the page line";
        EXPECT_LT(whole.y, draws.at(10).y) << "above the key hint";
        EXPECT_EQ(Bits(whole.style.wrapStart), Bits(bar.x - bar.width / 2));
        EXPECT_EQ(Bits(whole.style.wrapEnd), Bits(bar.x + bar.width / 2));
        EXPECT_TRUE(whole.wrapped) << "on as many lines as it takes";
        EXPECT_FALSE(whole.style.centred);
        EXPECT_EQ(Bits(whole.style.scaleX), Bits(0.3f));

        // Everything else as a name that fits draws it, bit for bit.
        Catalogue({"a_m_y_hipster_01", "a_m_y_beach_01", "a_m_y_skater_01"});
        const std::vector<sim::DrawCall> short_ = Draw();
        ASSERT_EQ(short_.size(), 11u);
        for (std::size_t i = 0; i < short_.size(); ++i) {
            SCOPED_TRACE("draw " + std::to_string(i));
            EXPECT_EQ(Placing(draws[i]), Placing(short_[i]));
            if (i != 6) EXPECT_EQ(draws[i].text, short_[i].text);
        }
    }
}

// Opening the menu measures the names of its page, once each when they fit; a steady frame
// measures nothing. A name measured is kept until the catalogue or the screen's shape changes.
TEST_F(MenuNamesTest, EachNameIsMeasuredOnceForAScreenShape) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("a_m_y_addon_" + std::to_string(i));
    for (int i = 14; i < 28; ++i) names[static_cast<std::size_t>(i)] += Repeat("_of_a_long_name", 10);  // page 2: 150 bytes and more
    Catalogue(names);
    ASSERT_TRUE(OpenMenuOn(1920, 1080));
    EXPECT_EQ(MeasuresOfAFrame(), 14) << "the opening's page, one measure a name";
    ClearCalls();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(MeasuresOfAFrame(), 0);
    EXPECT_EQ(CallsNamed("GET_ASPECT_RATIO"), std::vector<std::string>{});

    world().keys[VK_NEXT] = true;
    const int secondPage = MeasuresOfAFrame();
    world().keys[VK_NEXT] = false;
    // Each name that does not fit: measured whole, then a binary search over at most 97 cuts.
    EXPECT_GT(secondPage, 14 * 2);
    EXPECT_LE(secondPage, 14 * 8);
    world().keys[VK_PRIOR] = true;
    EXPECT_EQ(MeasuresOfAFrame(), 0) << "page 1 again";
    world().keys[VK_PRIOR] = false;

    struct Step {
        const char* what;
        int width;
        bool rebuild;
        int measures;
    };
    const Step steps[] = {{"opened again on the same screen", 1920, false, 0},
                          {"opened on another shape", 2560, false, 14},
                          {"and back", 1920, false, 14},
                          {"a new build of the catalogue", 1920, true, 14}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.rebuild) Catalogue(names);
        ASSERT_TRUE(OpenMenuOn(step.width, 1080));
        EXPECT_EQ(MeasuresOfAFrame(), step.measures);
        EXPECT_EQ(MeasuresOfAFrame(), 0);
    }
}

// The game's screen changed under the open menu (through its own settings): the menu keeps the
// layout it opened with, and a name first shown then is drawn whole, not measured for a shape it
// would be kept for but not measured on.
TEST_F(MenuNamesTest, ANameIsMeasuredOnlyOnTheScreenTheMenuOpenedOn) {
    std::vector<std::string> names;
    for (int i = 0; i < 28; ++i) names.push_back("a_m_y_addon_" + std::to_string(i) + Repeat("_of_a_long_name", 3));
    Catalogue(names);
    ASSERT_TRUE(OpenMenuOn(1920, 1080));
    MeasuresOfAFrame();
    world().screenWidth = 2560;
    world().keys[VK_NEXT] = true;
    ClearCalls();
    EXPECT_EQ(MeasuresOfAFrame(), 0);
    world().keys[VK_NEXT] = false;
    EXPECT_EQ(CallsNamed("GET_ASPECT_RATIO").size(), 1u);
    EXPECT_EQ(world().drawsThisFrame.at(4).text, names[14]);

    world().screenWidth = 1920;
    EXPECT_GT(MeasuresOfAFrame(), 14);
    const std::string& shortened = world().drawsThisFrame.at(4).text;
    EXPECT_EQ(shortened.substr(shortened.size() - 3), "...");
    ASSERT_TRUE(OpenMenuOn(1920, 1080));
    world().keys[VK_NEXT] = true;
    EXPECT_EQ(MeasuresOfAFrame(), 0) << "kept from the frame the screen was the menu's again";
    world().keys[VK_NEXT] = false;
}

}  // namespace
