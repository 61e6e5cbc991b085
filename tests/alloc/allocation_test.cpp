// Frames in which nothing is applied must not touch the heap: the input step and the menu drawing
// run sixty times a second inside the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/apply.h"
#include "actions/companions.h"
#include "actions/respawn.h"
#include "catalogue/catalogue.h"
#include "menu/menu_draw.h"
#include "menu/menu_input.h"
#include "menu/menu_names.h"
#include "menu_test_support.h"
#include "counting_heap.h"
#include "sim/world.h"

namespace {

class AllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::ResetWorld();
        sim::World& w = sim::TheWorld();
        w.logCalls = false;  // thousands of frames; the log is not what is looked at here
        w.onViolation = [](const std::string& what) { ADD_FAILURE() << "native protocol violation: " << what; };
        FillCatalogue(30);
        // Longer than any short-string buffer, so a copy of a name would show up on the heap; and
        // one in four longer than a text component holds, so that it is drawn in pieces.
        for (std::size_t i = 0; i < SkinCatalogue.size(); ++i) {
            SkinCatalogue[i].name += " of an add-on ped model";
            for (int k = 0; i % 4 == 1 && k < 200; ++k) SkinCatalogue[i].name += "~y~caf\xC3\xA9";
        }
        Menu = MenuState{};
        MenuNames = KeptNames{};
        Respawn = RespawnWatch{};
    }
    // One pass of the script loop without its wait; its plugin allocations are returned, then
    // the game ends the frame.
    long Frame() {
        const long before = heap::pluginAllocations;
        HandleMenuInput();
        WatchRespawn();
        WatchCompanions();
        if (Menu.menuOpen) DrawMenu();
        const long made = heap::pluginAllocations - before;
        sim::TheWorld().EndFrame();
        return made;
    }
};

TEST_F(AllocationTest, FramesWithoutAnApplyMakeNoHeapCalls) {
    struct Case {
        const char* what;
        bool open;
        std::vector<int> keys;
        bool draws;  // whether the menu is on the screen in some of these frames
        bool watched = false;  // the player a model the menu set, playing or, as the story character, down
        bool down = false;
        bool moment = false;  // a loading screen of the game's
        bool companions = false;  // seven of them, looked at in turn
    };
    const Case cases[] = {
        {"menu closed, no key", false, {}, false},
        {"menu closed, navigation keys held", false, {VK_DOWN, VK_RETURN}, false},
        {"full page open, no key", true, {}, true},
        {"full page open, G held alone", true, {'G'}, true},
        {"Down held, stepping through every page", true, {VK_DOWN}, true},
        {"chord held, opening and closing", false, {'G', 'S'}, true},
        {"menu closed, the player's model watched", false, {}, false, true},
        {"full page open, the player down as the story character", true, {}, true, true, true},
        {"a loading screen over the open menu, the chord held", true, {'G', 'S'}, false, false, false, true},
        {"menu closed, seven companions following", false, {}, false, false, false, false, true},
    };
    // The menu opened once on this screen before: what fits of each name is kept from then.
    sim::World& w = sim::TheWorld();
    Menu = MenuState{true, 3, 0, w.tick, w.AspectRatio()};
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool& key : w.keys) key = false;
        for (int key : c.keys) w.keys[key] = true;
        Menu = MenuState{c.open, 3, 0, w.tick, w.AspectRatio()};
        // As player_zero, or the model chosen.
        Respawn = c.watched ? RespawnWatch{0x0D7114C9, SkinCatalogue[5], c.down, c.down ? 0x0D7114C9 : SkinCatalogue[5].modelHash}
                            : RespawnWatch{};
        w.playerState = c.down ? sim::PlayerState::Wasted : sim::PlayerState::Playing;
        w.loadingFrames = c.moment ? 1 << 30 : 0;
        w.respawnIn = 1 << 30;
        CompanionRegistry.clear();
        for (std::uint32_t model = 1; c.companions && model <= 7; ++model) {
            sim::Ped& ped = w.CreatePed(sim::HashKey("player_one"), 0, 0, 0, 0);
            ped.missionEntity = true;
            ped.group = w.playerGroup;
            CompanionRegistry[model] = ped.handle;
        }
        long total = 0;
        int framesDrawn = 0;
        for (int frame = 0; frame < 2000; ++frame) {
            total += Frame();
            if (!w.drawsLastFrame.empty()) ++framesDrawn;
        }
        EXPECT_EQ(total, 0);
        EXPECT_EQ(framesDrawn > 0, c.draws);
        EXPECT_EQ(CompanionRegistry.size(), c.companions ? 7u : 0u);
    }
}

// What fits of each name is kept in memory taken as the menu first opens on the catalogue (or on a
// new build of it), once; not as it opens again, on another screen, or shows other pages.
TEST_F(AllocationTest, TheKeptNamesTakeTheirMemoryAsTheMenuOpens) {
    sim::World& w = sim::TheWorld();
    struct Step {
        const char* what;
        int width;
        bool rebuild;
        long allocations;
    };
    const Step steps[] = {{"the first opening", 1920, false, 1},
                          {"opened again", 1920, false, 0},
                          {"opened on another screen", 2560, false, 0},
                          {"opened after a build as long", 2560, true, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.rebuild) ++SkinCatalogueBuilds;
        w.screenWidth = step.width;
        Menu = MenuState{false, 0, 0, w.tick - 1000, 0.0f};
        w.keys['G'] = w.keys['S'] = true;
        EXPECT_EQ(Frame(), step.allocations);
        w.keys['G'] = w.keys['S'] = false;
        ASSERT_TRUE(Menu.menuOpen);
        w.keys[VK_NEXT] = true;
        for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(Frame(), 0) << "paging on, frame " << frame;
        w.keys[VK_NEXT] = false;
    }
}

TEST_F(AllocationTest, CounterSeesThePluginsOwnAllocations) {
    AddPatchEntry("[PATCH] a name too long for any short-string buffer", 0x1234);
    const long before = heap::pluginAllocations;
    ApplySkinEntry(SkinCount() - 1, CompanionAsked);  // the notification text is put together on the heap
    EXPECT_GT(heap::pluginAllocations - before, 0);
}

}  // namespace
