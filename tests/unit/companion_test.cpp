#include <math.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actions/apply.h"
#include "actions/companions.h"
#include "catalogue/catalogue.h"
#include "menu/menu_input.h"
#include "test_support.h"

namespace {

const std::uint32_t MpMale = 0x705E61F2;
const std::uint32_t MpFemale = 0x9C9EFFD8;
constexpr std::int32_t MpMaleRow = RowOf("MP Male");
constexpr std::int32_t MpFemaleRow = RowOf("MP Female");

std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Shift+Enter on a catalogue row: the companion toggle.
class CompanionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AddBuiltInEntries();
        ASSERT_EQ(SkinCount(), BuiltInRowCount);
        world().keys[VK_SHIFT] = true;
        ClearCalls();
    }
    std::int32_t Registered(std::uint32_t hash) {
        auto found = CompanionRegistry.find(hash);
        return found == CompanionRegistry.end() ? 0 : found->second;
    }
    bool Exists(std::int32_t handle) {
        const sim::Ped* ped = world().FindPed(handle);
        return ped != nullptr && ped->exists;
    }
};

TEST_F(CompanionTest, ToggleSpawnsRemovesAndSpawnsAgain) {
    ApplySkinEntry(MpMaleRow, CompanionAsked);
    const std::int32_t first = Registered(MpMale);
    ASSERT_TRUE(Exists(first));
    const sim::Ped& ped = *world().FindPed(first);
    EXPECT_EQ(ped.model, MpMale);
    EXPECT_TRUE(ped.missionEntity);
    EXPECT_TRUE(ped.defaultComponents);
    EXPECT_EQ(ped.group, world().playerGroup);
    EXPECT_TRUE(ped.neverLeavesGroup);
    EXPECT_EQ(ped.voice, "A_M_M_BUSINESS_01_WHITE_FULL_01");
    EXPECT_EQ(ped.Face(), "male");
    EXPECT_EQ(world().groupSeparation.at(world().playerGroup), 50.0f);

    ApplySkinEntry(MpMaleRow, CompanionAsked);
    EXPECT_EQ(Registered(MpMale), 0);
    EXPECT_FALSE(Exists(first));

    ApplySkinEntry(MpMaleRow, CompanionAsked);
    EXPECT_TRUE(Exists(Registered(MpMale)));
    EXPECT_NE(Registered(MpMale), first);
    EXPECT_EQ(FeedTexts(), (std::vector<std::string>{"~g~Spawned: ~s~MP Male", "~r~Removed: ~s~MP Male",
                                                     "~g~Spawned: ~s~MP Male"}));
    EXPECT_EQ(world().PlayerModel(), sim::HashKey("player_zero"));  // the player stays who they were
}

TEST_F(CompanionTest, CompanionsOfTwoModelsAreKeptApart) {
    ApplySkinEntry(MpMaleRow, CompanionAsked);
    ApplySkinEntry(MpFemaleRow, CompanionAsked);
    const std::int32_t male = Registered(MpMale);
    const std::int32_t female = Registered(MpFemale);
    ASSERT_TRUE(Exists(male));
    ASSERT_TRUE(Exists(female));

    ApplySkinEntry(MpMaleRow, CompanionAsked);
    EXPECT_FALSE(Exists(male));
    EXPECT_EQ(Registered(MpMale), 0);
    EXPECT_EQ(Registered(MpFemale), female);
    EXPECT_TRUE(Exists(female));
}

TEST_F(CompanionTest, CompanionGoneFromTheWorldIsDroppedAndRespawnedInOneToggle) {
    ApplySkinEntry(MpMaleRow, CompanionAsked);
    const std::int32_t stale = Registered(MpMale);
    world().FindPed(stale)->exists = false;  // the game deleted it
    ClearCalls();

    ApplySkinEntry(MpMaleRow, CompanionAsked);
    const std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "DOES_ENTITY_EXIST(" + std::to_string(stale) + ")");
    EXPECT_EQ(calls[1], "REQUEST_MODEL(0x705E61F2)");
    EXPECT_TRUE(CallsNamed("DELETE_PED").empty());
    EXPECT_TRUE(Exists(Registered(MpMale)));
    EXPECT_NE(Registered(MpMale), stale);
    EXPECT_EQ(FeedTexts(), (std::vector<std::string>{"~g~Spawned: ~s~MP Male", "~g~Spawned: ~s~MP Male"}));
}

// The stale entry goes even when the new spawn then fails: no entry is left naming a ped the game
// deleted, whichever way the spawn ends.
TEST_F(CompanionTest, ACompanionGoneFromTheWorldLeavesNoEntryWhenItsNewSpawnFails) {
    struct Case {
        const char* what;
        void (*fail)(sim::World&);
        const char* notice;
    };
    const Case cases[] = {
        {"the model never loads", [](sim::World& w) { w.models.at(MpMale).framesToLoad = -1; }, "~r~Failed: MP Male"},
        {"the group is full",
         [](sim::World& w) {
             for (int i = 0; i < sim::World::GroupSize - 1; ++i) w.CreatePed(MpFemale, 0, 0, 0, 0).group = w.playerGroup;
         },
         "~r~Group full: ~s~MP Male"},
        {"no ped is made", [](sim::World& w) { w.createPedFails = true; }, "~r~Failed to create ped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::ResetWorld();
        world().onViolation = [](const std::string& what) { ADD_FAILURE() << what; };
        world().keys[VK_SHIFT] = true;
        CompanionRegistry.clear();
        ApplySkinEntry(MpMaleRow, CompanionAsked);
        world().FindPed(Registered(MpMale))->exists = false;  // the game deleted it
        c.fail(world());
        world().feed.clear();

        ApplySkinEntry(MpMaleRow, CompanionAsked);
        EXPECT_EQ(FeedTexts(), std::vector<std::string>{c.notice});
        EXPECT_EQ(CompanionRegistry.count(MpMale), 0u);
    }
}

TEST_F(CompanionTest, SpawnPointIsTwoAndAHalfUnitsAheadInSinglePrecision) {
    struct Case {
        float heading, x, y, z;
        float aboutX, aboutY;
    };
    const Case cases[] = {
        {0.0f, 100.0f, -200.0f, 30.0f, 100.0f, -197.5f},
        {90.0f, 100.0f, -200.0f, 30.0f, 97.5f, -200.0f},
        {180.0f, -12.25f, 4.5f, 0.5f, -12.25f, 2.0f},
        {270.0f, 0.0f, 0.0f, -3.0f, 2.5f, 0.0f},
        {33.3f, 1234.5f, -876.25f, 41.0f, 1233.1274f, -874.1605f},
    };
    ASSERT_EQ(Bits(0.017453292f), 0x3C8EFA35u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        sim::Ped& player = world().Player();
        player.heading = c.heading;
        player.x = c.x;
        player.y = c.y;
        player.z = c.z;
        CompanionRegistry.clear();
        ClearCalls();
        ApplySkinEntry(MpFemaleRow, CompanionAsked);

        const float r = c.heading * 0.017453292f;
        const float expectedX = c.x - sinf(r) * 2.5f;
        const float expectedY = cosf(r) * 2.5f + c.y;
        const std::vector<sim::NativeCall>& log = world().calls;
        const auto create = std::find_if(log.begin(), log.end(),
                                         [](const sim::NativeCall& call) { return call.name == std::string("CREATE_PED"); });
        ASSERT_NE(create, log.end());
        EXPECT_EQ(static_cast<std::uint32_t>(create->args[2]), Bits(expectedX));
        EXPECT_EQ(static_cast<std::uint32_t>(create->args[3]), Bits(expectedY));
        EXPECT_EQ(static_cast<std::uint32_t>(create->args[4]), Bits(c.z));
        EXPECT_EQ(static_cast<std::uint32_t>(create->args[5]), Bits(c.heading));
        EXPECT_NEAR(expectedX, c.aboutX, 1e-3);
        EXPECT_NEAR(expectedY, c.aboutY, 1e-3);
        const sim::Ped& companion = *world().FindPed(Registered(MpFemale));
        EXPECT_EQ(Bits(companion.x), Bits(expectedX));
        EXPECT_EQ(Bits(companion.y), Bits(expectedY));
    }
}

TEST_F(CompanionTest, SpawnCallsTheGameInItsFixedOrder) {
    world().models.at(MpFemale).framesToLoad = 0;
    ApplySkinEntry(MpFemaleRow, CompanionAsked);
    const std::string player = std::to_string(world().playerPed);
    const std::string ped = std::to_string(Registered(MpFemale));
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "REQUEST_MODEL(0x9C9EFFD8)",
                           "HAS_MODEL_LOADED(0x9C9EFFD8)",
                           "PLAYER_PED_ID()",
                           "GET_ENTITY_COORDS(" + player + ", 1)",
                           "GET_ENTITY_HEADING(" + player + ")",
                           "CREATE_PED(4, 0x9C9EFFD8, 100, -197.5, 30, 0, 0, 1)",
                           "DOES_ENTITY_EXIST(" + ped + ")",
                           "SET_ENTITY_AS_MISSION_ENTITY(" + ped + ", 1, 1)",
                           "SET_PED_DEFAULT_COMPONENT_VARIATION(" + ped + ")",
                           "SET_PED_HEAD_BLEND_DATA(" + ped + ", 21, 21, 0, 21, 21, 0, 0.5, 0.5, 0, 0)",
                           "PLAYER_ID()",
                           "GET_PLAYER_GROUP(0)",
                           "SET_PED_AS_GROUP_MEMBER(" + ped + ", 7)",
                           "IS_PED_GROUP_MEMBER(" + ped + ", 7)",
                           "SET_PED_NEVER_LEAVES_GROUP(" + ped + ", 1)",
                           "SET_GROUP_SEPARATION_RANGE(7, 50)",
                           "BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
                           "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~g~Spawned: ~s~MP Female\")",
                           "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                           "GET_ENTITY_MODEL(" + ped + ")",
                           "GET_HASH_KEY(\"player_zero\")",
                           "GET_HASH_KEY(\"player_one\")",
                           "GET_HASH_KEY(\"player_two\")",
                           "SET_AMBIENT_VOICE_NAME(" + ped + ", \"S_F_Y_HOOKER_01_WHITE_FULL_01\")",
                           "SET_MODEL_AS_NO_LONGER_NEEDED(0x9C9EFFD8)",
                       }));
    EXPECT_EQ(world().FindPed(Registered(MpFemale))->Face(), "female");
}

// The player leads the group, so seven companions fill it: those of the model rows from Michael on,
// the built-in ones and as many add-on ones as it takes, the eighth's row next.
TEST_F(CompanionTest, AFullGroupRefusesTheEighthUntilAPlaceIsFree) {
    const std::int32_t first = RowOf("Michael"), eighthRow = first + 7;
    for (char letter = 'a'; SkinCount() <= eighthRow; ++letter) {
        const std::string name = std::string("comp_") + letter;
        world().AddModel(name, 0);
        AddModelEntry(name, sim::HashKey(name));
    }
    const std::uint32_t eighth = SkinAt(eighthRow).modelHash;
    const std::string eighthName = SkinAt(eighthRow).name;
    char hash[16];
    std::snprintf(hash, sizeof hash, "0x%08X", eighth);
    for (std::int32_t row = first; row < eighthRow; ++row) ApplySkinEntry(row, CompanionAsked);
    ASSERT_EQ(CompanionRegistry.size(), 7u);
    ASSERT_EQ(world().GroupFollowers(world().playerGroup), 7);
    std::vector<std::uintptr_t> registryValues;
    for (const auto& entry : CompanionRegistry) registryValues.push_back(reinterpret_cast<std::uintptr_t>(&entry.second));
    ClearCalls();
    world().feed.clear();
    const std::size_t pedsBefore = world().peds.size();

    ApplySkinEntry(eighthRow, CompanionAsked);
    ASSERT_EQ(world().peds.size(), pedsBefore + 1);
    const sim::Ped& refused = world().peds.back();
    const std::string player = std::to_string(world().playerPed);
    const std::string ped = std::to_string(refused.handle);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           std::string("REQUEST_MODEL(") + hash + ")",
                           std::string("HAS_MODEL_LOADED(") + hash + ")",
                           "PLAYER_PED_ID()",
                           "GET_ENTITY_COORDS(" + player + ", 1)",
                           "GET_ENTITY_HEADING(" + player + ")",
                           std::string("CREATE_PED(4, ") + hash + ", 100, -197.5, 30, 0, 0, 1)",
                           "DOES_ENTITY_EXIST(" + ped + ")",
                           "SET_ENTITY_AS_MISSION_ENTITY(" + ped + ", 1, 1)",
                           "SET_PED_DEFAULT_COMPONENT_VARIATION(" + ped + ")",
                           "PLAYER_ID()",
                           "GET_PLAYER_GROUP(0)",
                           "SET_PED_AS_GROUP_MEMBER(" + ped + ", 7)",
                           "IS_PED_GROUP_MEMBER(" + ped + ", 7)",
                           "DELETE_PED(&ped)",
                           "BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
                           "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~r~Group full: ~s~" + eighthName + "\")",
                           "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                           std::string("SET_MODEL_AS_NO_LONGER_NEEDED(") + hash + ")",
                       }));
    const std::uint64_t deleted = world().calls.at(13).args.at(0);
    EXPECT_EQ(std::count(registryValues.begin(), registryValues.end(), deleted), 0) << "a registry value deleted";
    EXPECT_FALSE(refused.exists);
    EXPECT_EQ(CompanionRegistry.count(eighth), 0u);
    EXPECT_EQ(CompanionRegistry.size(), 7u);
    EXPECT_EQ(world().models.at(eighth).releases, 1);

    // Still full: the next toggle tries again and is refused again, leaving no ped behind.
    ApplySkinEntry(eighthRow, CompanionAsked);
    EXPECT_EQ(CompanionRegistry.count(eighth), 0u);
    int living = 0;
    for (const sim::Ped& p : world().peds) living += p.exists && p.handle != world().playerPed ? 1 : 0;
    EXPECT_EQ(living, 7);

    // Removing one companion frees its place for the eighth.
    ApplySkinEntry(RowOf("Trevor"), CompanionAsked);
    ApplySkinEntry(eighthRow, CompanionAsked);
    ASSERT_TRUE(Exists(Registered(eighth)));
    EXPECT_TRUE(world().IsGroupMember(*world().FindPed(Registered(eighth)), world().playerGroup));
    EXPECT_EQ(FeedTexts(), (std::vector<std::string>{"~r~Group full: ~s~" + eighthName, "~r~Group full: ~s~" + eighthName,
                                                     "~r~Removed: ~s~Trevor", "~g~Spawned: ~s~" + eighthName}));
    EXPECT_EQ(world().GroupFollowers(world().playerGroup), 7);
}

TEST_F(CompanionTest, RemovalDeletesThroughALocalCopyWithinTheFrame) {
    ApplySkinEntry(MpMaleRow, CompanionAsked);
    const std::int32_t handle = Registered(MpMale);
    // Only existence counts: a companion that has dropped out of mission and group is still removed.
    sim::Ped& companion = *world().FindPed(handle);
    companion.missionEntity = false;
    companion.group = -1;
    const auto stored = reinterpret_cast<std::uintptr_t>(&CompanionRegistry.at(MpMale));
    const int waits = world().waits;
    ClearCalls();

    ApplySkinEntry(MpMaleRow, CompanionAsked);
    const std::string h = std::to_string(handle);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "DOES_ENTITY_EXIST(" + h + ")",
                           "SET_ENTITY_AS_MISSION_ENTITY(" + h + ", 1, 1)",
                           "DELETE_PED(&ped)",
                           "BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
                           "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~r~Removed: ~s~MP Male\")",
                           "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                       }));
    const sim::NativeCall& deletion = world().calls.at(2);
    EXPECT_NE(deletion.args.at(0), stored);
    EXPECT_EQ(CompanionRegistry.count(MpMale), 0u);
    EXPECT_FALSE(Exists(handle));
    EXPECT_EQ(world().waits, waits);
}

}  // namespace
