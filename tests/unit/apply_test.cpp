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
        EXPECT_EQ(world().PlayerModel(), sim::HashKey("player_zero"));  // the ped itself is untouched
        EXPECT_EQ(world().keyPolls[VK_SHIFT], 0);
        EXPECT_TRUE(CompanionRegistry.empty());
        EXPECT_EQ(world().peds.size(), 1u);
    }
}

// A freemode model also gets a face of its sex, on a second PLAYER_PED_ID(); any other none.
TEST_F(ApplyTest, PlayerModelChangeRunsInItsFixedOrder) {
    struct Case {
        std::int32_t row;
        const char* name;
        const char* hash;
        const char* headBlend;  // its arguments after the ped; null: no head blend
        std::size_t storyHashes;
        const char* voice;  // null: no voice
        const char* face;
    };
    const Case cases[] = {
        {6, "MP Male", "0x705E61F2", "0, 0, 0, 0, 0, 0, 0.5, 0.5, 0, 0", 3, "A_M_M_BUSINESS_01_WHITE_FULL_01", "male"},
        {7, "MP Female", "0x9C9EFFD8", "21, 21, 0, 21, 21, 0, 0.5, 0.5, 0, 0", 3, "S_F_Y_HOOKER_01_WHITE_FULL_01",
         "female"},
        {4, "Franklin", "0x9B22DBAF", nullptr, 2, nullptr, "none"},
    };
    const char* const storyNames[] = {"player_zero", "player_one", "player_two"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::ResetWorld();
        world().onViolation = [](const std::string& what) { ADD_FAILURE() << what; };
        const std::int32_t oldPed = world().playerPed;
        ApplySkinEntry(c.row);
        const std::int32_t newPed = world().playerPed;
        ASSERT_NE(newPed, oldPed);
        const std::string p = std::to_string(newPed);
        const std::string h = c.hash;
        std::vector<std::string> expected = {
            "REQUEST_MODEL(" + h + ")",
            "HAS_MODEL_LOADED(" + h + ")",
            "HAS_MODEL_LOADED(" + h + ")",
            "HAS_MODEL_LOADED(" + h + ")",
            "PLAYER_ID()",
            "SET_PLAYER_MODEL(0, " + h + ")",
            "PLAYER_PED_ID()",
            "SET_PED_DEFAULT_COMPONENT_VARIATION(" + p + ")",
        };
        if (c.headBlend != nullptr) {
            expected.push_back("PLAYER_PED_ID()");
            expected.push_back("SET_PED_HEAD_BLEND_DATA(" + p + ", " + c.headBlend + ")");
        }
        for (const std::string& call : {
                 "SET_MODEL_AS_NO_LONGER_NEEDED(" + h + ")",
                 std::string("BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")"),
                 "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"Skin: ~y~" + std::string(c.name) + "\")",
                 std::string("END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)"),
                 std::string("PLAYER_PED_ID()"),
                 "GET_ENTITY_MODEL(" + p + ")",
             }) {
            expected.push_back(call);
        }
        for (std::size_t i = 0; i < c.storyHashes; ++i) expected.push_back("GET_HASH_KEY(\"" + std::string(storyNames[i]) + "\")");
        if (c.voice != nullptr) expected.push_back("SET_AMBIENT_VOICE_NAME(" + p + ", \"" + c.voice + "\")");
        EXPECT_EQ(Calls(), expected);

        const sim::Ped& player = world().Player();
        EXPECT_EQ(player.model, SkinAt(c.row).modelHash);
        EXPECT_TRUE(player.defaultComponents);
        EXPECT_EQ(player.Face(), c.face);
        EXPECT_FALSE(player.WrongFace());
        EXPECT_FALSE(world().FindPed(oldPed)->exists);
        EXPECT_EQ(world().models.at(player.model).releases, 1);
        EXPECT_EQ(world().waits, 2);
        EXPECT_EQ(world().keyPolls[VK_SHIFT], 1);
    }
}

// A patch writes the model record that every ped of the model shares, and the game reports the
// model from it: a new ped of the patched model is voiced as the story character it reports (so
// not at all), while its face still follows the entry's own model.
TEST_F(ApplyTest, APatchedModelIsVoicedAsWhatItReportsAndKeepsItsFace) {
    const std::uint32_t mpFemale = 0x9C9EFFD8;
    ApplySkinEntry(7);  // MP Female
    ApplySkinEntry(0);  // "[PATCH] Story as Michael"
    ASSERT_EQ(world().Player().ActiveHash(), sim::HashKey("player_zero"));

    struct Case {
        const char* what;
        bool shift;
        std::int32_t row;
        std::size_t storyHashes;
        const char* voice;
        const char* face;
    };
    const Case cases[] = {
        {"a companion of the patched model", true, 7, 1, nullptr, "female"},
        {"the player becoming it again", false, 7, 1, nullptr, "female"},
        {"a companion of another model", true, 6, 3, "A_M_M_BUSINESS_01_WHITE_FULL_01", "male"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().keys[VK_SHIFT] = c.shift;
        ClearCalls();
        ApplySkinEntry(c.row);
        const sim::Ped& ped = c.shift ? *world().FindPed(CompanionRegistry.at(SkinAt(c.row).modelHash)) : world().Player();
        EXPECT_EQ(ped.model, SkinAt(c.row).modelHash);
        EXPECT_EQ(CallsNamed("GET_HASH_KEY").size(), c.storyHashes);
        EXPECT_TRUE(CallsNamed("IS_PED_MALE").empty());
        EXPECT_EQ(ped.voiceCalls, c.voice != nullptr ? 1 : 0);
        EXPECT_EQ(ped.voice, c.voice != nullptr ? c.voice : "");
        EXPECT_EQ(ped.Face(), c.face);
    }
    EXPECT_EQ(world().Player().model, mpFemale);
    EXPECT_EQ(CompanionRegistry.count(MpMale), 1u);
    EXPECT_TRUE(world().PedsWithWrongFace().empty());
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
