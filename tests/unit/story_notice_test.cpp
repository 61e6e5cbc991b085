// What the story lacks as a model that is no story character: told once per start of the script,
// the first time the plugin makes the player such a model, and never for a story character.
#include <algorithm>
#include <string>
#include <vector>

#include "actions/apply.h"
#include "catalogue/catalogue.h"
#include "model_change_calls.h"
#include "test_support.h"

namespace {

// Catalogue rows: the built-ins (0 the patch as Michael, 3 Michael, 4 Franklin, 6 MP Male), then an
// add-on model at 8, resident at once.
class StoryNoticeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world().AddModel("a_m_y_addon_01", 0);
        WriteAddonList(sim::AddonListText({"a_m_y_addon_01"}));
        LoadPlugin();
        RunFrames(1);
        ASSERT_EQ(SkinCount(), 9);
    }
};

// Each step applies a row (a companion for a negative one, -1 - row), or, as `Restart`, starts the
// script again, or, as `Die`, lets the player die and waits for the respawn and what follows it.
const int Restart = 100, Die = 101;

TEST_F(StoryNoticeTest, OncePerStartOfTheScriptAndNeverForAStoryCharacter) {
    struct Case {
        const char* what;
        std::vector<int> steps;
        std::vector<std::string> feed;  // the model lines and the notices, in order
    };
    const std::string addon = "Skin: ~y~a_m_y_addon_01";
    const Case cases[] = {
        {"the story characters", {3, 4, 5}, {"Skin: ~y~Michael", "Skin: ~y~Franklin", "Skin: ~y~Trevor"}},
        {"an online character, then others", {6, 4, 8, 8}, {"Skin: ~y~MP Male", StoryNotice, "Skin: ~y~Franklin", addon, addon}},
        {"again after each start", {8, Restart, 8, 8, Restart, 4}, {addon, StoryNotice, addon, StoryNotice, addon, "Skin: ~y~Franklin"}},
        {"the watch's change after the respawn, the first since the start",
         {8, Restart, Die},
         {addon, StoryNotice, "Skin: ~y~Michael", addon, StoryNotice}},
        {"a companion is no change of the player's", {-1 - 8, 4}, {"Skin: ~y~Franklin"}},
        {"patched as Michael, the add-on model counts as him", {8, 0, Restart, 4, 8}, {addon, StoryNotice, "Skin: ~y~Franklin", addon}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Michael, with nothing watched, in a script just started.
        ApplySkinEntry(3, [] { return false; });
        sim::StopScript();
        sim::StartScript();
        RunFrames(1);
        world().feed.clear();
        for (int step : c.steps) {
            if (step == Restart) {
                sim::StopScript();
                sim::StartScript();
                RunFrames(1);
            } else if (step == Die) {
                world().DownPlayer(sim::PlayerState::Wasted, 10);
                RunFrames(40);
                ASSERT_EQ(world().playerState, sim::PlayerState::Playing);
            } else if (step < 0) {
                ApplySkinEntry(-1 - step, [] { return true; });
            } else {
                ApplySkinEntry(step, [] { return false; });
            }
        }
        std::vector<std::string> feed = FeedTexts();
        feed.erase(std::remove_if(feed.begin(), feed.end(),
                                  [](const std::string& text) { return text.compare(0, 6, "Skin: ") != 0 && text != StoryNotice; }),
                   feed.end());
        EXPECT_EQ(feed, c.feed);
    }
}

}  // namespace
