/*
 * Exercises the companion toggle, where applying a catalogue row with CompanionAsked spawns a
 * follower of that row's model, or removes it, through a simulated game world that logs every
 * native call. A fixture holds Shift, loads the built-in catalogue and wraps lookups into
 * CompanionRegistry, which maps a model hash to a ped handle, and into the world's peds. Tests
 * drive ApplySkinEntry and WatchCompanions, then compare the registry, ped state, feed notices and
 * the exact native call sequence. Registry entries are replaced on each respawn, so tests capture
 * handles and slot addresses before the toggle they examine.
 */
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

// Model hashes of the two rows below; they are the registry keys and appear in hex in
// REQUEST_MODEL and CREATE_PED log lines.
const std::uint32_t MpMale = 0x705E61F2;
const std::uint32_t MpFemale = 0x9C9EFFD8;
// Catalogue row indexes passed to ApplySkinEntry; SetUp asserts the built-in catalogue has eight
// skins, so these rows exist.
const std::int32_t MpMaleRow = 6;
const std::int32_t MpFemaleRow = 7;

// Returns the raw bit pattern of a float so tests can compare single-precision results exactly
// rather than within a tolerance; memcpy avoids the aliasing problems of a pointer cast.
std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Shift+Enter on a catalogue row: the companion toggle.
class CompanionTest : public GameTest {
protected:
    // Holding VK_SHIFT matches the Shift+Enter gesture, and clearing the call log means each
    // test's Calls() starts with its own first toggle.
    void SetUp() override {
        GameTest::SetUp();
        AddBuiltInEntries();
        ASSERT_EQ(SkinCount(), 8);
        world().keys[VK_SHIFT] = true;
        ClearCalls();
    }
    // Yields 0 when the model has no entry, so tests use 0 to mean "not registered".
    std::int32_t Registered(std::uint32_t hash) {
        auto found = CompanionRegistry.find(hash);
        return found == CompanionRegistry.end() ? 0 : found->second;
    }
    // False both for a handle the world does not know and for a ped the game has deleted.
    bool Exists(std::int32_t handle) {
        const sim::Ped* ped = world().FindPed(handle);
        return ped != nullptr && ped->exists;
    }
    // A living companion of the model, in the player's group.
    bool Follows(std::uint32_t hash) {
        const sim::Ped* ped = world().FindPed(Registered(hash));
        return ped != nullptr && ped->exists && !ped->dead && world().IsGroupMember(*ped, world().playerGroup);
    }
    // A body taken out of the player's group and handed back to the game (which may have cleaned it
    // up since), not deleted.
    bool LetGo(std::int32_t handle) {
        // Dereferences without a check, so the handle must name a ped the world knows; a deleted
        // ped fails here on dead being false.
        const sim::Ped& ped = *world().FindPed(handle);
        return ped.dead && !ped.missionEntity && ped.releasedAt >= 0 && ped.group != world().playerGroup;
    }
    // Only marks the ped dead and leaves exists true, so it stays a body that DOES_ENTITY_EXIST
    // still reports.
    void Kill(std::uint32_t hash) { world().FindPed(Registered(hash))->dead = true; }
};

// Formats a hash as 0x plus eight uppercase hex digits, the form the call log uses; sixteen bytes
// fit those ten characters and the terminator.
std::string Hex(std::uint32_t hash) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", hash);
    return text;
}

// Three toggles of one row alternate spawn, remove, spawn; the second spawn must get a fresh
// handle, not reuse the removed one.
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
    // The spawn also sets the player group's separation range; the expected 50 matches
    // SET_GROUP_SEPARATION_RANGE in the fixed-order test.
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

// Removing one model's companion must leave the other model's entry and ped untouched.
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

// Marking the ped as not existing simulates the game deleting it; the log is cleared so indexes
// count from the second toggle.
TEST_F(CompanionTest, CompanionGoneFromTheWorldIsDroppedAndRespawnedInOneToggle) {
    ApplySkinEntry(MpMaleRow, CompanionAsked);
    const std::int32_t stale = Registered(MpMale);
    world().FindPed(stale)->exists = false;  // the game deleted it
    ClearCalls();

    ApplySkinEntry(MpMaleRow, CompanionAsked);
    const std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), 2u);
    // The stale entry is dropped on the existence check alone: no death query and no DELETE_PED
    // come between it and the new REQUEST_MODEL.
    EXPECT_EQ(calls[0], "DOES_ENTITY_EXIST(" + std::to_string(stale) + ")");
    EXPECT_EQ(calls[1], "REQUEST_MODEL(0x705E61F2)");
    EXPECT_TRUE(CallsNamed("DELETE_PED").empty());
    EXPECT_TRUE(Exists(Registered(MpMale)));
    EXPECT_NE(Registered(MpMale), stale);
    EXPECT_EQ(FeedTexts(), (std::vector<std::string>{"~g~Spawned: ~s~MP Male", "~g~Spawned: ~s~MP Male"}));
}

// A companion who died stays a body that the game still reports; its row lets the body go (out of
// the group, handed back to the game through a variable of the plugin's own, never deleted) and
// brings a new companion in the same toggle. Another companion is only looked at.
TEST_F(CompanionTest, ADeadCompanionsRowLetsTheBodyGoAndSpawnsANewOne) {
    ApplySkinEntry(MpMaleRow, CompanionAsked);
    ApplySkinEntry(MpFemaleRow, CompanionAsked);
    const std::int32_t body = Registered(MpMale);
    const std::int32_t female = Registered(MpFemale);
    Kill(MpMale);
    // Address of the registry's stored handle, taken before the toggle replaces the entry, so the
    // loop at the end can check the release never received that slot.
    const auto stored = reinterpret_cast<std::uintptr_t>(&CompanionRegistry.at(MpMale));
    ClearCalls();
    // Clearing the feed leaves only this toggle's notices to compare.
    world().feed.clear();

    ApplySkinEntry(MpMaleRow, CompanionAsked);
    EXPECT_EQ(FeedTexts(), std::vector<std::string>{"~g~Spawned: ~s~MP Male"});
    EXPECT_TRUE(LetGo(body));
    EXPECT_TRUE(Follows(MpMale));
    EXPECT_NE(Registered(MpMale), body);
    EXPECT_EQ(Registered(MpFemale), female);
    EXPECT_TRUE(Follows(MpFemale));

    const std::vector<std::string> calls = Calls();
    // Calls before REQUEST_MODEL are the sweep over every registered companion; the spawn starts
    // there.
    const auto request = std::find(calls.begin(), calls.end(), "REQUEST_MODEL(0x705E61F2)");
    ASSERT_NE(request, calls.end());
    std::vector<std::string> sweep(calls.begin(), request);
    // Sorting makes this comparison independent of the order companions are visited; the order of
    // the let-go steps is checked separately below.
    std::sort(sweep.begin(), sweep.end());
    const std::string b = std::to_string(body), f = std::to_string(female);
    EXPECT_EQ(sweep, (std::vector<std::string>{"DOES_ENTITY_EXIST(" + b + ")", "DOES_ENTITY_EXIST(" + f + ")",
                                               "IS_PED_DEAD_OR_DYING(" + b + ", 1)", "IS_PED_DEAD_OR_DYING(" + f + ", 1)",
                                               "REMOVE_PED_FROM_GROUP(" + b + ")", "SET_PED_AS_NO_LONGER_NEEDED(&ped)"}));
    const std::vector<std::string> letGo = {"IS_PED_DEAD_OR_DYING(" + b + ", 1)", "REMOVE_PED_FROM_GROUP(" + b + ")",
                                            "SET_PED_AS_NO_LONGER_NEEDED(&ped)"};
    // The three let-go calls must appear contiguous and in this order within the sweep.
    EXPECT_NE(std::search(calls.begin(), request, letGo.begin(), letGo.end()), request) << "the body let go in this order";
    EXPECT_TRUE(CallsNamed("DELETE_PED").empty());
    // Each SET_PED_AS_NO_LONGER_NEEDED argument is a pointer; it must differ from the registry
    // slot's address.
    for (const sim::NativeCall& call : world().calls) {
        if (call.name == std::string("SET_PED_AS_NO_LONGER_NEEDED")) EXPECT_NE(call.args.at(0), stored) << "the registry's value";
    }
}

// The entry of a companion gone or dead goes even when the new spawn then fails: no entry is left
// naming a ped the game deleted or a body, whichever way the spawn ends.
TEST_F(CompanionTest, ACompanionGoneOrDeadLeavesNoEntryWhenItsNewSpawnFails) {
    // Each case pairs a way to make the respawn fail with the single feed notice that failure must
    // produce.
    struct Case {
        const char* what;
        void (*fail)(sim::World&);
        const char* notice;
    };
    const Case cases[] = {
        {"the model never loads", [](sim::World& w) { w.models.at(MpMale).framesToLoad = -1; }, "~r~Failed: MP Male"},
        {"the group is full",
         [](sim::World& w) {
             // Adds GroupSize - 1 members straight to the player's group so the new companion
             // finds no place left after the old one is let go.
             for (int i = 0; i < sim::World::GroupSize - 1; ++i) w.CreatePed(MpFemale, 0, 0, 0, 0).group = w.playerGroup;
         },
         "~r~Group full: ~s~MP Male"},
        {"no ped is made", [](sim::World& w) { w.createPedFails = true; }, "~r~Failed to create ped"},
    };
    // Every failure runs twice, once with the old companion dead and once with it deleted by the
    // game.
    for (const Case& c : cases) {
        for (const bool dead : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (dead ? ", the companion dead" : ", the companion deleted by the game"));
            // The world is reset per iteration so one case's peds and flags do not leak into the
            // next; the fixture's Shift key and an empty registry are set up again by hand.
            sim::ResetWorld();
            // Turns any rule the simulation reports as broken into a test failure.
            world().onViolation = [](const std::string& what) { ADD_FAILURE() << what; };
            world().keys[VK_SHIFT] = true;
            CompanionRegistry.clear();
            ApplySkinEntry(MpMaleRow, CompanionAsked);
            const std::int32_t old = Registered(MpMale);
            if (dead) {
                Kill(MpMale);
            } else {
                world().FindPed(old)->exists = false;
            }
            c.fail(world());
            world().feed.clear();

            ApplySkinEntry(MpMaleRow, CompanionAsked);
            EXPECT_EQ(FeedTexts(), std::vector<std::string>{c.notice});
            // The old entry must be gone even though no new companion replaced it.
            EXPECT_EQ(CompanionRegistry.count(MpMale), 0u);
            // Only a dead companion leaves a body to check; a deleted one has nothing to let go.
            if (dead) EXPECT_TRUE(LetGo(old));
        }
    }
}

// Checks the spawn point as x - sin(h) * 2.5 and y + cos(h) * 2.5 in float, with h the player's
// heading converted to radians.
TEST_F(CompanionTest, SpawnPointIsTwoAndAHalfUnitsAheadInSinglePrecision) {
    struct Case {
        float heading, x, y, z;
        float aboutX, aboutY;
    };
    // Worked cases: heading 0 gives sin 0 and cos 1, so (100, -200) becomes (100, -197.5); heading
    // 90 gives sin 1 and cos 0, so x drops to 97.5 and y stays -200.
    const Case cases[] = {
        {0.0f, 100.0f, -200.0f, 30.0f, 100.0f, -197.5f},
        {90.0f, 100.0f, -200.0f, 30.0f, 97.5f, -200.0f},
        {180.0f, -12.25f, 4.5f, 0.5f, -12.25f, 2.0f},
        {270.0f, 0.0f, 0.0f, -3.0f, 2.5f, 0.0f},
        {33.3f, 1234.5f, -876.25f, 41.0f, 1233.1274f, -874.1605f},
    };
    // Pins the exact bits of the degree-to-radian factor so the expected values below use the same
    // float constant as the code under test.
    ASSERT_EQ(Bits(0.017453292f), 0x3C8EFA35u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        sim::Ped& player = world().Player();
        player.heading = c.heading;
        player.x = c.x;
        player.y = c.y;
        player.z = c.z;
        // With no registry entry the toggle spawns rather than removes; earlier cases' peds stay
        // in the world but do not matter here.
        CompanionRegistry.clear();
        ClearCalls();
        ApplySkinEntry(MpFemaleRow, CompanionAsked);

        // Computed in single precision with sinf and cosf, in the same order of operations, so the
        // bitwise comparisons below can match.
        const float r = c.heading * 0.017453292f;
        const float expectedX = c.x - sinf(r) * 2.5f;
        const float expectedY = cosf(r) * 2.5f + c.y;
        const std::vector<sim::NativeCall>& log = world().calls;
        const auto create = std::find_if(log.begin(), log.end(),
                                         [](const sim::NativeCall& call) { return call.name == std::string("CREATE_PED"); });
        ASSERT_NE(create, log.end());
        // CREATE_PED arguments 2 to 5 carry x, y, z and heading as float bits, which the test
        // reads from the low 32 bits.
        EXPECT_EQ(static_cast<std::uint32_t>(create->args[2]), Bits(expectedX));
        EXPECT_EQ(static_cast<std::uint32_t>(create->args[3]), Bits(expectedY));
        EXPECT_EQ(static_cast<std::uint32_t>(create->args[4]), Bits(c.z));
        EXPECT_EQ(static_cast<std::uint32_t>(create->args[5]), Bits(c.heading));
        // These tie the exact results to the hand-written approximate coordinates in the case
        // table.
        EXPECT_NEAR(expectedX, c.aboutX, 1e-3);
        EXPECT_NEAR(expectedY, c.aboutY, 1e-3);
        const sim::Ped& companion = *world().FindPed(Registered(MpFemale));
        EXPECT_EQ(Bits(companion.x), Bits(expectedX));
        EXPECT_EQ(Bits(companion.y), Bits(expectedY));
    }
}

TEST_F(CompanionTest, SpawnCallsTheGameInItsFixedOrder) {
    // A model that needs no frames to load makes HAS_MODEL_LOADED succeed on the first poll, so
    // the sequence holds exactly one.
    world().models.at(MpFemale).framesToLoad = 0;
    ApplySkinEntry(MpFemaleRow, CompanionAsked);
    const std::string player = std::to_string(world().playerPed);
    const std::string ped = std::to_string(Registered(MpFemale));
    // The full spawn for a female freemode model: load, read the player's position, create, set
    // mission entity and default components, apply a head blend, join and verify the group, copy
    // the player's relationship group, post the notice, choose a voice after checking the model
    // against the three story hashes, release the model.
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
                           "GET_PED_RELATIONSHIP_GROUP_HASH(" + player + ")",
                           "SET_PED_RELATIONSHIP_GROUP_HASH(" + ped + ", " + Hex(sim::HashKey("PLAYER")) + ")",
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

// The player leads the group, so seven companions fill it. Rows 3-7 are the story and freemode
// models, 8-10 three add-on ones.
TEST_F(CompanionTest, AFullGroupRefusesTheEighthUntilAPlaceIsFree) {
    // Three add-on models that load at once become catalogue rows 8 to 10.
    for (const char* name : {"comp_a", "comp_b", "comp_c"}) {
        world().AddModel(name, 0);
        AddModelEntry(name, sim::HashKey(name));
    }
    // The model at row 10, the one spawned after the group is full.
    const std::uint32_t eighth = sim::HashKey("comp_c");
    char hash[16];
    std::snprintf(hash, sizeof hash, "0x%08X", eighth);
    // Rows 3 to 9 spawn seven companions, which fill the group.
    for (std::int32_t row = 3; row <= 9; ++row) ApplySkinEntry(row, CompanionAsked);
    ASSERT_EQ(CompanionRegistry.size(), 7u);
    ASSERT_EQ(world().GroupFollowers(world().playerGroup), 7);
    std::vector<std::uintptr_t> registryValues;
    // Addresses of every stored handle, so the refusal's DELETE_PED can be checked against all of
    // them.
    for (const auto& entry : CompanionRegistry) registryValues.push_back(reinterpret_cast<std::uintptr_t>(&entry.second));
    ClearCalls();
    world().feed.clear();
    // The refused toggle still creates one ped before deleting it, so the ped count grows by
    // exactly one.
    const std::size_t pedsBefore = world().peds.size();

    ApplySkinEntry(10, CompanionAsked);
    ASSERT_EQ(world().peds.size(), pedsBefore + 1);
    const sim::Ped& refused = world().peds.back();
    const std::string player = std::to_string(world().playerPed);
    const std::string ped = std::to_string(refused.handle);
    // Each companion is first looked at, alive, in the registry's order.
    const std::size_t looks = 2 * CompanionRegistry.size();
    std::vector<std::string> calls = Calls();
    ASSERT_GT(calls.size(), looks);
    for (std::size_t i = 0; i < looks; i += 2) {
        EXPECT_EQ(calls[i].compare(0, 18, "DOES_ENTITY_EXIST("), 0) << calls[i];
        EXPECT_EQ(calls[i + 1].compare(0, 21, "IS_PED_DEAD_OR_DYING("), 0) << calls[i + 1];
    }
    // Once the sweep is dropped, what remains is the spawn attempt: the ped is made and joined,
    // the membership check fails, and it is deleted with no head blend, relationship or voice
    // steps.
    calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(looks));
    EXPECT_EQ(calls, (std::vector<std::string>{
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
                           "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~r~Group full: ~s~comp_c\")",
                           "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                           std::string("SET_MODEL_AS_NO_LONGER_NEEDED(") + hash + ")",
                       }));
    // DELETE_PED is the fourteenth call after the sweep, index 13 counting REQUEST_MODEL as 0.
    const std::uint64_t deleted = world().calls.at(looks + 13).args.at(0);
    EXPECT_EQ(std::count(registryValues.begin(), registryValues.end(), deleted), 0) << "a registry value deleted";
    EXPECT_FALSE(refused.exists);
    EXPECT_EQ(CompanionRegistry.count(eighth), 0u);
    EXPECT_EQ(CompanionRegistry.size(), 7u);
    // The model is released once even when the spawn is refused.
    EXPECT_EQ(world().models.at(eighth).releases, 1);

    // Still full: the next toggle tries again and is refused again, leaving no ped behind.
    ApplySkinEntry(10, CompanionAsked);
    EXPECT_EQ(CompanionRegistry.count(eighth), 0u);
    int living = 0;
    // Counts live peds other than the player: the refused attempts must leave none behind.
    for (const sim::Ped& p : world().peds) living += p.exists && p.handle != world().playerPed ? 1 : 0;
    EXPECT_EQ(living, 7);

    // Removing one companion frees its place for the eighth.
    ApplySkinEntry(5, CompanionAsked);
    // Row 5 is Trevor's model; removing its companion at the row above frees one place, which row
    // 10 then takes.
    ApplySkinEntry(10, CompanionAsked);
    ASSERT_TRUE(Exists(Registered(eighth)));
    EXPECT_TRUE(world().IsGroupMember(*world().FindPed(Registered(eighth)), world().playerGroup));
    EXPECT_EQ(FeedTexts(), (std::vector<std::string>{"~r~Group full: ~s~comp_c", "~r~Group full: ~s~comp_c",
                                                     "~r~Removed: ~s~Trevor", "~g~Spawned: ~s~comp_c"}));
    // The group is back at seven followers, the eighth filling the freed place.
    EXPECT_EQ(world().GroupFollowers(world().playerGroup), 7);

    // So does one who dies, for a companion of another model: the body is let go first.
    const std::int32_t body = Registered(sim::HashKey("comp_a"));
    Kill(sim::HashKey("comp_a"));
    world().feed.clear();
    ApplySkinEntry(5, CompanionAsked);
    EXPECT_EQ(FeedTexts(), std::vector<std::string>{"~g~Spawned: ~s~Trevor"});
    EXPECT_TRUE(Follows(sim::HashKey("player_two")));
    EXPECT_TRUE(LetGo(body));
    EXPECT_EQ(CompanionRegistry.count(sim::HashKey("comp_a")), 0u);
    EXPECT_EQ(world().GroupFollowers(world().playerGroup), 7);
}

// A new companion joins the player's relationship group, whichever it is, and not its ped type's,
// so that it shares the player's friends and foes.
TEST_F(CompanionTest, ANewCompanionStandsWithThePlayer) {
    // A second, arbitrary hashed group shows the companion copies whatever group the player is in.
    for (const char* group : {"PLAYER", "a group a mission put the player in"}) {
        SCOPED_TRACE(group);
        CompanionRegistry.clear();
        world().Player().relationshipGroup = sim::HashKey(group);
        ApplySkinEntry(MpFemaleRow, CompanionAsked);
        const sim::Ped& companion = *world().FindPed(Registered(MpFemale));
        EXPECT_EQ(companion.relationshipGroup, sim::HashKey(group));
        // Ped type 4 is the type passed to CREATE_PED; the companion must not keep that type's
        // default group.
        EXPECT_NE(companion.relationshipGroup, sim::PedTypeRelationshipGroup(4));
    }
}

// Without a toggle the script looks at one companion a frame, in turn: a body goes back to the
// game within as many frames as there are companions, an entry whose ped the game deleted goes
// with it, and nothing is told.
TEST_F(CompanionTest, TheWatchLetsABodyGoWithinAsManyFramesAsThereAreCompanions) {
    world().AddModel("comp_a", 0);
    world().AddModel("comp_b", 0);
    AddModelEntry("comp_a", sim::HashKey("comp_a"));
    AddModelEntry("comp_b", sim::HashKey("comp_b"));
    // One frame is a single watch pass followed by the world's end-of-frame step.
    auto frame = [&] {
        WatchCompanions();
        world().EndFrame();
    };
    ClearCalls();
    frame();
    // With no companions the watch must call no native at all.
    EXPECT_EQ(Calls(), std::vector<std::string>{}) << "no companion, no native";
    for (std::int32_t row = 3; row <= 9; ++row) ApplySkinEntry(row, CompanionAsked);
    ASSERT_EQ(CompanionRegistry.size(), 7u);
    world().feed.clear();
    ClearCalls();
    frame();
    // A single frame examines one companion only: one existence check and one death check.
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[1].compare(0, 21, "IS_PED_DEAD_OR_DYING("), 0) << Calls()[1];

    // Every one dies in turn, the last deleted by the game instead.
    std::vector<std::uint32_t> models;
    // Collects the models of rows 3 to 9 before any entry goes, as the registry shrinks during the
    // loop.
    for (std::int32_t row = 3; row <= 9; ++row) models.push_back(SkinAt(row).modelHash);
    for (std::uint32_t model : models) {
        SCOPED_TRACE(Hex(model));
        const std::int32_t ped = Registered(model);
        // The frame budget is the registry size at that moment, so it shrinks by one each round.
        const int within = static_cast<int>(CompanionRegistry.size());
        // The last companion is deleted rather than killed, to cover an entry whose ped the game
        // removed.
        if (model == models.back()) {
            world().FindPed(ped)->exists = false;
        } else {
            Kill(model);
        }
        // Runs frames until this model's entry goes, failing if that takes more than the budget.
        ASSERT_TRUE(StepUntil([&] { return CompanionRegistry.count(model) == 0; }, frame, within, "the entry to go"));
        if (model != models.back()) EXPECT_TRUE(LetGo(ped));
    }
    // The watch never deletes a ped and never posts a notice.
    EXPECT_TRUE(CallsNamed("DELETE_PED").empty());
    EXPECT_TRUE(world().feed.empty());
}

// Removal of a living companion deletes it within the same frame, through a pointer other than the
// registry slot.
TEST_F(CompanionTest, RemovalDeletesThroughALocalCopyWithinTheFrame) {
    ApplySkinEntry(MpMaleRow, CompanionAsked);
    const std::int32_t handle = Registered(MpMale);
    // A living companion that has dropped out of mission and group is still removed.
    sim::Ped& companion = *world().FindPed(handle);
    // With mission status and group dropped, removal has to mark the ped as a mission entity again
    // before DELETE_PED, as the expected log shows.
    companion.missionEntity = false;
    companion.group = -1;
    const auto stored = reinterpret_cast<std::uintptr_t>(&CompanionRegistry.at(MpMale));
    // The wait count is kept so the test can check that removal never yields a frame.
    const int waits = world().waits;
    ClearCalls();

    ApplySkinEntry(MpMaleRow, CompanionAsked);
    const std::string h = std::to_string(handle);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "DOES_ENTITY_EXIST(" + h + ")",
                           "IS_PED_DEAD_OR_DYING(" + h + ", 1)",
                           "SET_ENTITY_AS_MISSION_ENTITY(" + h + ", 1, 1)",
                           "DELETE_PED(&ped)",
                           "BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
                           "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~r~Removed: ~s~MP Male\")",
                           "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                       }));
    // DELETE_PED is the fourth call, and its pointer argument must not be the registry slot's
    // address.
    const sim::NativeCall& deletion = world().calls.at(3);
    EXPECT_NE(deletion.args.at(0), stored);
    EXPECT_EQ(CompanionRegistry.count(MpMale), 0u);
    EXPECT_FALSE(Exists(handle));
    EXPECT_EQ(world().waits, waits);
}

}  // namespace
