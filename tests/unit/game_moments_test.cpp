// The game's own moments, a cutscene, a character switch and a loading screen: how the simulated
// game runs them, and the menu staying out of them.
#include <functional>
#include <string>
#include <vector>

#include "actions/companions.h"
#include "catalogue/catalogue.h"
#include "menu/menu_input.h"
#include "model_change_calls.h"
#include "runtime/natives.h"
#include "test_support.h"

namespace {

std::string Moments() {
    return std::string(IS_CUTSCENE_ACTIVE() ? "C" : "-") + (IS_PLAYER_SWITCH_IN_PROGRESS() ? "S" : "-") +
           (GET_IS_LOADING_SCREEN_ACTIVE() ? "L" : "-");
}

std::vector<std::string> GameEvents() {
    std::vector<std::string> events;
    for (const sim::GameEvent& e : sim::TheWorld().gameEvents) events.push_back(e.what);
    return events;
}

// Each runs for its frames; Enter skips a cutscene; half-way through a switch the player is a new
// ped of the character switched to, the one left stays in the world; the endless loading screen
// of a respawn gone wrong is one; and a model change in a cutscene breaks it.
TEST_F(GameTest, TheSimulatedGameRunsItsMomentsForTheirFrames) {
    sim::World& w = world();
    w.AddModel("a_m_y_addon_01", 0);
    std::string seen;
    w.StartCutscene(2);
    for (int frame = 0; frame < 3; ++frame, w.EndFrame()) seen += Moments() + " ";
    w.StartLoadingScreen(1);
    for (int frame = 0; frame < 2; ++frame, w.EndFrame()) seen += Moments() + " ";
    EXPECT_EQ(seen, "C-- C-- --- --L --- ");

    const std::int32_t michael = w.playerPed;
    w.StartSwitch(sim::HashKey("player_one"), 4);
    std::string players;
    for (int frame = 0; frame < 5; ++frame, w.EndFrame()) players += Moments() + (w.playerPed == michael ? " Michael " : " Franklin ");
    EXPECT_EQ(players, "-S- Michael -S- Michael -S- Franklin -S- Franklin --- Franklin ");
    EXPECT_EQ(w.PlayerModel(), sim::HashKey("player_one"));
    EXPECT_EQ(w.switchPed, w.playerPed);
    EXPECT_TRUE(w.FindPed(michael)->exists);

    w.StartCutscene(100);
    w.keys[VK_RETURN] = true;
    w.EndFrame();
    w.keys[VK_RETURN] = false;
    EXPECT_EQ(Moments(), "---");
    EXPECT_EQ(GameEvents(), std::vector<std::string>{"cutscene skipped"});

    REQUEST_MODEL(sim::HashKey("a_m_y_addon_01"));
    w.StartLoadingScreen(5);
    SET_PLAYER_MODEL(PLAYER_ID(), sim::HashKey("a_m_y_addon_01"));
    EXPECT_TRUE(w.faults.empty()) << "behind a loading screen";
    w.StartCutscene(5);
    SET_PLAYER_MODEL(PLAYER_ID(), sim::HashKey("a_m_y_addon_01"));
    EXPECT_EQ(w.faults, std::vector<std::string>{"the player's model changed during a cutscene: a_m_y_addon_01"});
    w.faults.clear();

    w.StartCutscene(0);
    w.StartLoadingScreen(0);
    w.DownPlayer(sim::PlayerState::Wasted, 1);
    w.EndFrame();
    EXPECT_EQ(Moments(), "--L") << "stuck on the loading screen";
    w.faults.clear();
}

// Catalogue rows: the built-ins (0-2 patches, 6 MP Male), then one add-on model, resident at once.
class GameMomentsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world().msPerFrame = 150;  // every key press passes the repeat gate
        world().AddModel("a_m_y_addon_01", 0);
        WriteAddonList(sim::AddonListText({"a_m_y_addon_01"}));
        LoadPlugin();
        RunFrames(1);
        ASSERT_EQ(SkinCount(), 9);
        world().feed.clear();
        world().sounds.clear();
    }
    void Press(const std::vector<int>& keys) {
        for (int key : keys) world().keys[key] = true;
        RunFrames(1);
        for (int key : keys) world().keys[key] = false;
    }
    void OpenOn(std::int32_t row) {
        Press({'G', 'S'});
        for (std::int32_t i = 0; i < row; ++i) Press({VK_DOWN});
        ASSERT_TRUE(Menu.menuOpen);
        ASSERT_EQ(Menu.selectedIndex, row);
    }
    void Start(const std::string& moment, int frames) {
        if (moment == "cutscene") world().StartCutscene(frames);
        if (moment == "loading screen") world().StartLoadingScreen(frames);
        if (moment == "switch") world().StartSwitch(sim::HashKey("player_one"), frames);
    }
};

// Open on a row or opened by the chord during it, the menu is neither drawn nor acting in any
// frame of a moment, and holds nothing of the game's, which acts on its own controls; afterwards
// it is closed, and opened again, Enter applies.
TEST_F(GameMomentsTest, TheMenuIsNeitherDrawnNorActingNorHoldingInTheGamesMoments) {
    struct Key {
        const char* what;
        std::vector<int> keys;
        std::vector<std::string> gameEvents;
    };
    const Key keys[] = {
        {"Enter", {VK_RETURN}, {"cutscene skipped"}},
        {"Shift+Enter", {VK_SHIFT, VK_RETURN}, {"cutscene skipped"}},
        {"Down", {VK_DOWN}, {}},
        {"G+S", {'G', 'S'}, {"sticky bombs detonated"}},
    };
    for (const char* moment : {"cutscene", "loading screen", "switch"}) {
        for (const Key& key : keys) {
            SCOPED_TRACE(std::string(moment) + ", " + key.what);
            RunFrames(3);  // past the chord's gate
            OpenOn(8);     // the add-on model
            const std::int32_t player = world().playerPed;
            world().feed.clear();
            world().sounds.clear();
            world().gameEvents.clear();
            Start(moment, 12);
            int frames = 0, drawn = 0, holds = 0;
            ASSERT_TRUE(StepUntil([&] { return !world().MomentRuns(); },
                                  [&] {
                                      if (frames == 2 || frames == 6) {
                                          Press(key.keys);
                                      } else {
                                          RunFrames(1);
                                      }
                                      ++frames;
                                      drawn += world().drawsLastFrame.empty() ? 0 : 1;
                                      holds += world().controlsHeldLastFrame;
                                  },
                                  20, std::string("the end of the ") + moment));
            EXPECT_EQ(drawn, 0);
            EXPECT_EQ(holds, 0);
            EXPECT_FALSE(Menu.menuOpen);
            EXPECT_EQ(FeedTexts(), std::vector<std::string>{});
            EXPECT_EQ(SoundNames(), std::vector<std::string>{});
            EXPECT_EQ(GameEvents().empty(), key.gameEvents.empty());
            if (!key.gameEvents.empty()) EXPECT_EQ(GameEvents().front(), key.gameEvents.front());
            EXPECT_TRUE(CompanionRegistry.empty());
            EXPECT_EQ(world().playerPed, std::string(moment) == "switch" ? world().switchPed : player);

            RunFrames(3);
            OpenOn(8);
            Press({VK_RETURN});
            EXPECT_EQ(FeedTexts().front(), "Skin: ~y~a_m_y_addon_01");
            Press({VK_BACK});
        }
    }
}

// One that begins while the model streams in calls the change off: nothing changes in it, the
// model is released and the player told; the menu closes. A companion's spawn alike.
TEST_F(GameMomentsTest, AMomentBeginningDuringALoadWaitCallsTheChangeOff) {
    for (bool companion : {false, true}) {
        for (const char* moment : {"cutscene", "loading screen", "switch"}) {
            SCOPED_TRACE(std::string(moment) + (companion ? ", a companion" : ", the player's model"));
            world().models.at(sim::FreemodeMale).framesToLoad = 10;
            OpenOn(6);  // MP Male
            world().feed.clear();
            world().sounds.clear();
            const std::int32_t player = world().playerPed;
            Press(companion ? std::vector<int>{VK_SHIFT, VK_RETURN} : std::vector<int>{VK_RETURN});
            RunFrames(2);
            Start(moment, 30);
            ASSERT_TRUE(StepUntil([&] { return !FeedTexts().empty(); }, [&] { RunFrames(1); }, 20, "the wait's end"));
            EXPECT_EQ(FeedTexts(), std::vector<std::string>{"~r~Cancelled: ~s~MP Male"});
            EXPECT_EQ(SoundNames(), std::vector<std::string>{}) << "none of the menu's in the moment";
            EXPECT_FALSE(Menu.menuOpen);
            EXPECT_TRUE(world().drawsLastFrame.empty());
            EXPECT_EQ(world().controlsHeldLastFrame, 0);
            const sim::Model& model = world().models.at(sim::FreemodeMale);
            EXPECT_EQ(model.requests, model.releases);
            EXPECT_TRUE(CompanionRegistry.empty());
            if (std::string(moment) != "switch") EXPECT_EQ(world().playerPed, player);
            ASSERT_TRUE(StepUntil([&] { return !world().MomentRuns(); }, [&] { RunFrames(1); }, 40, "the moment's end"));
            RunFrames(3);
        }
    }
}

}  // namespace
