// How the simulated game measures a text and where a drawn one breaks onto the next line, as the
// real one does: by its characters at its scale on the screen's shape, and at its wrap's end.
#include <string>
#include <vector>

#include "runtime/natives.h"
#include "test_support.h"

namespace {

class SimulatedTextTest : public GameTest {
protected:
    float Measure(const std::vector<std::string>& components, const char* label = "STRING") {
        BEGIN_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT(label);
        for (const std::string& c : components) ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(c.c_str());
        return END_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT(true);
    }
    const sim::DrawCall& Drawn(const std::string& text, float x, bool centred) {
        SET_TEXT_SCALE(0.3f, 0.3f);
        SET_TEXT_CENTRE(centred);
        BEGIN_TEXT_COMMAND_DISPLAY_TEXT("STRING");
        ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(text.c_str());
        END_TEXT_COMMAND_DISPLAY_TEXT(x, 0.5f, 0);
        return world().drawsThisFrame.back();
    }
};

TEST_F(SimulatedTextTest, ATextIsAsWideAsItsCharactersAtItsScaleOnTheScreensShape) {
    const float m = sim::TextWidth("m", 0.3f, 16.0f / 9.0f);
    EXPECT_NEAR(m * 1920, 0.974 * 72 * 0.3, 0.01) << "DejaVu Sans's m at the screenshots' 72 px an em at scale 1";
    EXPECT_GT(m, sim::TextWidth("i", 0.3f, 16.0f / 9.0f)) << "each character its own width";
    EXPECT_FLOAT_EQ(sim::TextWidth("mm", 0.3f, 16.0f / 9.0f), 2 * m);
    EXPECT_FLOAT_EQ(sim::TextWidth("m", 0.6f, 16.0f / 9.0f), 2 * m) << "twice the scale";
    EXPECT_FLOAT_EQ(sim::TextWidth("m", 0.3f, 32.0f / 9.0f), m / 2) << "a screen twice as wide";
    EXPECT_FLOAT_EQ(sim::TextWidth("~y~m~s~", 0.3f, 16.0f / 9.0f), m) << "a code takes no room";
    EXPECT_FLOAT_EQ(sim::TextWidth("\xC3\xA9", 0.3f, 1.0f), sim::TextWidth("\xE3\x81\x82", 0.3f, 1.0f)) << "one box a character";
    EXPECT_GT(sim::TextWidth("m~", 0.3f, 1.0f), sim::TextWidth("m", 0.3f, 1.0f)) << "a ~ that nothing closes is drawn";

    // Measured through the natives: the text the components hold, in the scale set before, which
    // the game forgets after the measure as after a draw.
    world().screenWidth = 2560;
    const std::string name = "a_m_y_" + std::string(144, 'x');
    SET_TEXT_SCALE(0.3f, 0.3f);
    EXPECT_FLOAT_EQ(Measure({name.substr(0, 99), name.substr(99)}, "CELL_EMAIL_BCON"),
                    sim::TextWidth(name, 0.3f, 2560.0f / 1080.0f));
    SET_TEXT_SCALE(0.3f, 0.3f);
    EXPECT_FLOAT_EQ(Measure({name}), sim::TextWidth(name.substr(0, 99), 0.3f, 2560.0f / 1080.0f)) << "cut at 99 bytes";
    EXPECT_FLOAT_EQ(Measure({"m"}), sim::TextWidth("m", 1.0f, 2560.0f / 1080.0f)) << "the style forgotten";
    EXPECT_EQ(world().textMeasures, 3);
    EXPECT_TRUE(world().drawsThisFrame.empty()) << "a measure draws nothing";
}

// A drawn text that would run past its wrap's end breaks onto the next line below: at the screen's
// right edge unless SET_TEXT_WRAP says otherwise for that text; a centred one spreads both ways.
TEST_F(SimulatedTextTest, ADrawnTextReachingItsWrapsEndBreaksOntoTheNextLine) {
    const std::string name = std::string(30, 'm');  // about 450 pixels at scale 0.3 and 1080 lines
    EXPECT_FALSE(Drawn(name, 0.5f, false).wrapped);
    EXPECT_TRUE(Drawn(name, 0.8f, false).wrapped);
    EXPECT_FALSE(Drawn(name, 0.8f, true).wrapped);
    EXPECT_TRUE(Drawn(name, 0.9f, true).wrapped);
    SET_TEXT_WRAP(0.71f, 0.89f);
    const sim::DrawCall& wrapped = Drawn(name, 0.72f, false);
    EXPECT_TRUE(wrapped.wrapped);
    EXPECT_FLOAT_EQ(wrapped.style.wrapEnd, 0.89f);
    EXPECT_FLOAT_EQ(wrapped.textWidth, sim::TextWidth(name, 0.3f, 16.0f / 9.0f));
    EXPECT_FALSE(Drawn(name, 0.5f, false).wrapped) << "the wrap forgotten after the text";
}

TEST_F(SimulatedTextTest, AMeasureIsATextCommandOfItsOwn) {
    std::vector<std::string> violations;
    world().onViolation = [&](const std::string& what) { violations.push_back(what); };
    END_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT(true);
    BEGIN_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT("STRING");
    BEGIN_TEXT_COMMAND_DISPLAY_TEXT("STRING");
    EXPECT_EQ(violations, (std::vector<std::string>{
                              "END_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT without "
                              "BEGIN_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT",
                              "BEGIN_TEXT_COMMAND_DISPLAY_TEXT inside another text command"}));
}

}  // namespace
