#include <climits>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "actions/apply.h"
#include "actions/companions.h"
#include "actions/model_load.h"
#include "catalogue/catalogue.h"
#include "menu/menu_input.h"
#include "test_support.h"

namespace {

const std::uint32_t MpMale = 0x705E61F2;

// Catalogue rows from the built-ins: 0-2 patches, 3 Michael ... 6 MP Male, 7 MP Female.
class ApplyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AddBuiltInEntries();
        ASSERT_EQ(SkinCount(), 8);
        ClearCalls();
    }
    sim::Model& ModelOf(const std::string& name) { return world().models.at(sim::HashKey(name)); }
};

TEST_F(ApplyTest, IndexOutsideTheCatalogueDoesNothing) {
    for (std::int32_t index : {-1, 8, INT_MIN}) {
        SCOPED_TRACE(index);
        world().keys[VK_SHIFT] = true;
        ApplySkinEntry(index);
        EXPECT_TRUE(Calls().empty());
        EXPECT_TRUE(FeedTexts().empty());
        EXPECT_EQ(world().keyPolls[VK_SHIFT], 0);
        EXPECT_EQ(world().waits, 0);
    }
}

TEST_F(ApplyTest, PatchWritesTheHashWhetherOrNotShiftIsHeld) {
    for (bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift held" : "Shift up");
        sim::ResetWorld();
        world().onViolation = [](const std::string& what) { ADD_FAILURE() << what; };
        world().keys[VK_SHIFT] = shift;
        ApplySkinEntry(1);
        EXPECT_EQ(Calls(), (std::vector<std::string>{
                               "PLAYER_PED_ID()",
                               "BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
                               "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~g~Spoofed active hash to: ~s~[PATCH] "
                               "Story as Franklin\")",
                               "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                           }));
        EXPECT_EQ(world().Player().ActiveHash(), sim::HashKey("player_one"));
        EXPECT_EQ(sim::ModelRecordStrayWrites(world().Player().modelRecord), "") << "only the 4 bytes of the hash";
        EXPECT_EQ(world().PlayerModel(), sim::HashKey("player_zero"));  // the ped itself is untouched
        EXPECT_EQ(world().keyPolls[VK_SHIFT], 0);
        EXPECT_TRUE(CompanionRegistry.empty());
        EXPECT_EQ(world().peds.size(), 1u);
    }
}

TEST_F(ApplyTest, PlayerModelChangeRunsInItsFixedOrder) {
    const std::int32_t oldPed = world().playerPed;
    ApplySkinEntry(6);
    const std::int32_t newPed = world().playerPed;
    ASSERT_NE(newPed, oldPed);
    const std::string p = std::to_string(newPed);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "REQUEST_MODEL(0x705E61F2)",
                           "HAS_MODEL_LOADED(0x705E61F2)",
                           "HAS_MODEL_LOADED(0x705E61F2)",
                           "HAS_MODEL_LOADED(0x705E61F2)",
                           "PLAYER_ID()",
                           "SET_PLAYER_MODEL(0, 0x705E61F2)",
                           "PLAYER_PED_ID()",
                           "SET_PED_DEFAULT_COMPONENT_VARIATION(" + p + ")",
                           "SET_MODEL_AS_NO_LONGER_NEEDED(0x705E61F2)",
                           "BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
                           "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"Skin: ~y~MP Male\")",
                           "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                           "PLAYER_PED_ID()",
                           "GET_ENTITY_MODEL(" + p + ")",
                           "GET_HASH_KEY(\"player_zero\")",
                           "GET_HASH_KEY(\"player_one\")",
                           "GET_HASH_KEY(\"player_two\")",
                           "SET_AMBIENT_VOICE_NAME(" + p + ", \"A_M_M_BUSINESS_01_WHITE_FULL_01\")",
                       }));
    EXPECT_EQ(world().PlayerModel(), MpMale);
    EXPECT_TRUE(world().Player().defaultComponents);
    EXPECT_FALSE(world().FindPed(oldPed)->exists);
    EXPECT_EQ(ModelOf("mp_m_freemode_01").releases, 1);
    EXPECT_EQ(world().waits, 2);
    EXPECT_EQ(world().keyPolls[VK_SHIFT], 1);
}

TEST_F(ApplyTest, AwaitModelLoadChecksOnceMoreThanItWaits) {
    struct Case {
        const char* what;
        int framesToLoad;
        bool loaded;
        std::size_t checks;
        int waits;
    };
    const Case cases[] = {
        {"resident at once", 0, true, 1, 0},
        {"loads after one frame", 1, true, 2, 1},
        {"loads after five frames", 5, true, 6, 5},
        {"never loads", -1, false, 151, 151},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string("await_") + std::to_string(c.framesToLoad);
        world().AddModel(name, c.framesToLoad);
        ClearCalls();
        world().waits = 0;
        EXPECT_EQ(AwaitModelLoad(sim::HashKey(name)), c.loaded);
        EXPECT_EQ(CallsNamed("REQUEST_MODEL").size(), 1u);
        EXPECT_EQ(CallsNamed("HAS_MODEL_LOADED").size(), c.checks);
        EXPECT_EQ(world().waits, c.waits);
        EXPECT_TRUE(CallsNamed("SET_MODEL_AS_NO_LONGER_NEEDED").empty());  // the caller releases
    }
}

TEST_F(ApplyTest, ModelThatNeverLoadsIsReleasedAfterTheNotice) {
    ModelOf("mp_m_freemode_01").framesToLoad = -1;
    ApplySkinEntry(6);
    const std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
              (std::vector<std::string>{
                  "BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
                  "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~r~Failed: MP Male\")",
                  "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                  "SET_MODEL_AS_NO_LONGER_NEEDED(0x705E61F2)",
              }));
    EXPECT_TRUE(CallsNamed("SET_PLAYER_MODEL").empty());
}

TEST_F(ApplyTest, ScriptLoopNeitherDrawsNorPollsWhileAModelStreamsIn) {
    world().msPerFrame = 200;  // every frame passes the key gate
    LoadPlugin();
    RunFrames(1);
    world().keys['G'] = world().keys['S'] = true;
    RunFrames(1);
    world().keys['G'] = world().keys['S'] = false;
    world().keys[VK_DOWN] = true;
    RunFrames(6);
    world().keys[VK_DOWN] = false;
    ASSERT_TRUE(Menu.menuOpen);
    ASSERT_EQ(Menu.selectedIndex, 6);  // "MP Male"

    ModelOf("mp_m_freemode_01").framesToLoad = 5;
    world().keys[VK_RETURN] = true;
    std::string trace;
    for (int frame = 0; frame < 7; ++frame) {
        const int pollsBefore = std::accumulate(std::begin(world().keyPolls), std::end(world().keyPolls), 0);
        RunFrames(1);
        world().keys[VK_RETURN] = false;
        const int pollsAfter = std::accumulate(std::begin(world().keyPolls), std::end(world().keyPolls), 0);
        trace += world().drawsLastFrame.empty() ? '-' : 'D';
        trace += pollsAfter == pollsBefore ? '-' : 'K';
        trace += ' ';
    }
    // Enter is read and the wait begins; the next four frames neither draw nor poll; the frame in
    // which the model has loaded finishes the apply and draws; then the loop goes on as before.
    EXPECT_EQ(trace, "-K -- -- -- -- D- DK ");
    EXPECT_EQ(world().feed.back().text, "Skin: ~y~MP Male");
}

}  // namespace
