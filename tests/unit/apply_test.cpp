/*
 * Tests ApplySkinEntry and AwaitModelLoad against a simulated game world by comparing recorded
 * native calls, feed texts and ped state with expected sequences. Each test sets up models, keys
 * and the player's carried gear, applies one catalogue row, and builds its expected call list from
 * helpers such as ModelLoadCalls, LoadoutReads and NewPlayerPed. The fixture loads only the
 * built-in rows and clears the calls made during setup. Looping cases reset the world, story
 * records, respawn watch and story notice wherever leftover state would change the call order. The
 * last test runs the whole script loop frame by frame to check that a streaming model blocks
 * drawing and key polling.
 */
#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "actions/apply.h"
#include "actions/companions.h"
#include "actions/model_load.h"
#include "actions/model_records.h"
#include "actions/respawn.h"
#include "actions/story_notice.h"
#include "catalogue/catalogue.h"
#include "menu/menu_input.h"
#include "model_change_calls.h"
#include "runtime/weapons.h"
#include "test_support.h"

namespace {

// The MP Male entry's model hash, the same value its model-change calls print as "0x705E61F2";
// used below as the key of its companion in CompanionRegistry.
const std::uint32_t MpMale = 0x705E61F2;

// Weapon hashes put on the old ped with Arm; the expected GIVE_WEAPON_TO_PED and SET_PED_AMMO
// strings print them in this same hex form.
const WeaponHash Knife = 0x99B507EA, Bat = 0x958A4A8F, Pistol = 0x1B06D571, CombatPistol = 0x5EF9FEC4, Smg = 0x2BE6766B;

// Catalogue rows: the built-ins, found by their names, then any added.
class ApplyTest : public GameTest {
protected:
    // The assert makes BuiltInRowCount the index of the first added row, which the add-on tests
    // apply directly; ClearCalls drops whatever setup recorded so each expected list starts at the
    // apply.
    void SetUp() override {
        GameTest::SetUp();
        AddBuiltInEntries();
        ASSERT_EQ(SkinCount(), BuiltInRowCount);
        ClearCalls();
    }
    // at() throws for a model the world does not hold, so only names the world was given can be
    // changed here.
    sim::Model& ModelOf(const std::string& name) { return world().models.at(sim::HashKey(name)); }
};

TEST_F(ApplyTest, IndexOutsideTheCatalogueDoesNothing) {
    // Before the catalogue, one past its end, and the most negative index: each must be rejected
    // before any native call, feed post, Shift poll or wait. Shift is held to show the companion
    // path is not reached either.
    for (std::int32_t index : {-1, BuiltInRowCount, INT_MIN}) {
        SCOPED_TRACE(index);
        world().keys[VK_SHIFT] = true;
        ApplySkinEntry(index, CompanionAsked);
        EXPECT_TRUE(Calls().empty());
        EXPECT_TRUE(FeedTexts().empty());
        EXPECT_EQ(world().keyPolls[VK_SHIFT], 0);
        EXPECT_EQ(world().waits, 0);
    }
}

// A patch row only rewrites the active hash: Shift is never polled, no companion is made and no
// ped is created.
TEST_F(ApplyTest, PatchWritesTheHashWhetherOrNotShiftIsHeld) {
    for (bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift held" : "Shift up");
        // Each pass starts from a fresh world so the second does not see the hash the first one
        // wrote.
        sim::ResetWorld();
        KnownStoryRecords = StoryRecords{};
        // Any rule the simulator sees broken becomes a failure of this test.
        world().onViolation = [](const std::string& what) { ADD_FAILURE() << what; };
        world().keys[VK_SHIFT] = shift;
        ApplySkinEntry(RowOf("[PATCH] Story as Franklin"), CompanionAsked);
        EXPECT_EQ(Calls(), (std::vector<std::string>{
                               "PLAYER_PED_ID()",
                               "BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
                               "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~g~Spoofed active hash to: ~s~[PATCH] "
                               "Story as Franklin\")",
                               "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                           }));
        // The player now reports player_one while its ped is still the player_zero model.
        EXPECT_EQ(world().Player().ActiveHash(), sim::HashKey("player_one"));
        EXPECT_EQ(sim::ModelRecordStrayWrites(world().Player().modelRecord), "") << "only the 4 bytes of the hash";
        EXPECT_EQ(world().PlayerModel(), sim::HashKey("player_zero"));  // the ped itself is untouched
        EXPECT_EQ(world().keyPolls[VK_SHIFT], 0);
        EXPECT_TRUE(CompanionRegistry.empty());
        EXPECT_EQ(world().peds.size(), 1u);
    }
}

// A freemode model also gets a face of its sex, on a second PLAYER_PED_ID(); any other none.
TEST_F(ApplyTest, PlayerModelChangeRunsInItsFixedOrder) {
    // storyHashes counts GET_HASH_KEY lookups of story names: a non-story model is compared with
    // all three, while Franklin stops at player_one, its match, after two.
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
        {RowOf("MP Male"), "MP Male", "0x705E61F2", "0, 0, 0, 0, 0, 0, 0.5, 0.5, 0, 0", 3, "A_M_M_BUSINESS_01_WHITE_FULL_01", "male"},
        {RowOf("MP Female"), "MP Female", "0x9C9EFFD8", "21, 21, 0, 21, 21, 0, 0.5, 0.5, 0, 0", 3, "S_F_Y_HOOKER_01_WHITE_FULL_01",
         "female"},
        {RowOf("Franklin"), "Franklin", "0x9B22DBAF", nullptr, 2, nullptr, "none"},
    };
    const char* const storyNames[] = {"player_zero", "player_one", "player_two"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::ResetWorld();
        Respawn = RespawnWatch{};  // Michael, as at the start
        KnownStoryRecords = StoryRecords{};
        ForgetStoryNotice();
        world().onViolation = [](const std::string& what) { ADD_FAILURE() << what; };
        // Compared after the apply to prove a new ped replaced the old one.
        const std::int32_t oldPed = world().playerPed;
        ApplySkinEntry(c.row, CompanionAsked);
        const std::int32_t newPed = world().playerPed;
        ASSERT_NE(newPed, oldPed);
        const std::string p = std::to_string(newPed);
        const std::string h = c.hash;
        // Only a story model, which gets no voice, is taken without asking about the player.
        std::vector<std::string> expected = c.voice == nullptr ? std::vector<std::string>{} : StoryCharacterAsked(oldPed);
        // The 3 pairs with the two waits checked below, one more load check than waits, as the
        // AwaitModelLoad test requires.
        Append(expected, ModelLoadCalls(h, 3, true));
        // An empty list: the fresh player carries no weapons, so nothing is read per weapon.
        Append(expected, LoadoutReads(oldPed, {}));
        // Michael, as the game made him: his clothes kept.
        Append(expected, StoryOutfitReads(oldPed));
        Append(expected, NewPlayerPed(h, p));
        // Only the freemode rows get a head blend, after a second PLAYER_PED_ID().
        if (c.headBlend != nullptr) {
            expected.push_back("PLAYER_PED_ID()");
            expected.push_back("SET_PED_HEAD_BLEND_DATA(" + p + ", " + c.headBlend + ")");
        }
        // Nothing carried: only the armour and the health are given back.
        for (const std::string& call : {
                 std::string("PLAYER_PED_ID()"),
                 "IS_PED_HUMAN(" + p + ")",
                 "SET_PED_ARMOUR(" + p + ", 0)",
                 "GET_PED_MAX_HEALTH(" + p + ")",
                 "SET_ENTITY_HEALTH(" + p + ", 200, 0, 0x00000000)",
                 "SET_MODEL_AS_NO_LONGER_NEEDED(" + h + ")",
                 std::string("BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")"),
                 "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"Skin: ~y~" + std::string(c.name) + "\")",
                 std::string("END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)"),
                 std::string("PLAYER_PED_ID()"),
                 "GET_ENTITY_MODEL(" + p + ")",
             }) {
            expected.push_back(call);
        }
        // Franklin's lookup ends at "player_one", so storyNames is read only up to storyHashes.
        for (std::size_t i = 0; i < c.storyHashes; ++i) expected.push_back("GET_HASH_KEY(\"" + std::string(storyNames[i]) + "\")");
        // Only non-story models are voiced, and only those go on to the death watch and the story
        // notice.
        if (c.voice != nullptr) {
            expected.push_back("SET_AMBIENT_VOICE_NAME(" + p + ", \"" + c.voice + "\")");
            // Watched for a death as Michael, and the player told what the story lacks.
            Append(expected, ReportAsked(newPed));
            Append(expected, StoryNoticeTold(newPed));
        }
        EXPECT_EQ(Calls(), expected);

        const sim::Ped& player = world().Player();
        // The new ped has the entry's model, default components and the expected face; the old ped
        // is gone, the model released exactly once, and Shift polled once for the companion
        // question.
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
    // The MP Female entry's model hash, checked against the player at the end.
    const std::uint32_t mpFemale = 0x9C9EFFD8;
    ApplySkinEntry(RowOf("MP Female"), CompanionAsked);
    // The player is MP Female, so the patch writes player_zero into the MP Female model record
    // that every MP Female ped shares.
    ApplySkinEntry(RowOf("[PATCH] Story as Michael"), CompanionAsked);
    ASSERT_EQ(world().Player().ActiveHash(), sim::HashKey("player_zero"));

    struct Case {
        const char* what;
        bool shift;
        std::int32_t row;
        std::size_t storyHashes;
        const char* voice;
        const char* face;
    };
    // Peds of the patched model report player_zero, which matches the first story name after one
    // lookup and so gets no voice; an MP Male ped reports its own hash, is compared with all three
    // names and voiced.
    const Case cases[] = {
        {"a companion of the patched model", true, RowOf("MP Female"), 1, nullptr, "female"},
        {"the player becoming it again", false, RowOf("MP Female"), 1, nullptr, "female"},
        {"a companion of another model", true, RowOf("MP Male"), 3, "A_M_M_BUSINESS_01_WHITE_FULL_01", "male"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().keys[VK_SHIFT] = c.shift;
        ClearCalls();
        ApplySkinEntry(c.row, CompanionAsked);
        // A companion is found through the registry by its model hash; without Shift the player
        // itself changed.
        const sim::Ped& ped = c.shift ? *world().FindPed(CompanionRegistry.at(SkinAt(c.row).modelHash)) : world().Player();
        EXPECT_EQ(ped.model, SkinAt(c.row).modelHash);
        EXPECT_EQ(CallsNamed("GET_HASH_KEY").size(), c.storyHashes);
        // None of these cases asks the ped's sex; only the add-on model below does.
        EXPECT_TRUE(CallsNamed("IS_PED_MALE").empty());
        EXPECT_EQ(ped.voiceCalls, c.voice != nullptr ? 1 : 0);
        EXPECT_EQ(ped.voice, c.voice != nullptr ? c.voice : "");
        EXPECT_EQ(ped.Face(), c.face);
    }
    // Companions leave the player as it was; one MP Male companion exists, and no ped's face
    // disagrees with its model.
    EXPECT_EQ(world().Player().model, mpFemale);
    EXPECT_EQ(CompanionRegistry.count(MpMale), 1u);
    EXPECT_TRUE(world().PedsWithWrongFace().empty());
}

TEST_F(ApplyTest, AwaitModelLoadChecksOnceMoreThanItWaits) {
    struct Case {
        const char* what;
        int framesToLoad;
        ModelWait result;
        std::size_t checks;
        int waits;
    };
    // A model loading after n frames is checked n+1 times over n waits; one that never loads is
    // checked 151 times over 151 waits, then reported NotLoaded.
    const Case cases[] = {
        {"resident at once", 0, ModelWait::Loaded, 1, 0},
        {"loads after one frame", 1, ModelWait::Loaded, 2, 1},
        {"loads after five frames", 5, ModelWait::Loaded, 6, 5},
        {"never loads", -1, ModelWait::NotLoaded, 151, 151},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A distinct name per case, since the world is not reset between cases and each model must
        // be added fresh.
        const std::string name = std::string("await_") + std::to_string(c.framesToLoad);
        world().AddModel(name, c.framesToLoad);
        ClearCalls();
        // Waits from earlier cases would otherwise be counted.
        world().waits = 0;
        EXPECT_TRUE(AwaitModelLoad(sim::HashKey(name)) == c.result);
        EXPECT_EQ(CallsNamed("REQUEST_MODEL").size(), 1u);
        EXPECT_EQ(CallsNamed("HAS_MODEL_LOADED").size(), c.checks);
        EXPECT_EQ(world().waits, c.waits);
        // After every wait the game's moments are asked, none running.
        EXPECT_EQ(CallsNamed("GET_IS_LOADING_SCREEN_ACTIVE").size(), static_cast<std::size_t>(c.waits));
        EXPECT_TRUE(CallsNamed("SET_MODEL_AS_NO_LONGER_NEEDED").empty());  // the caller releases
    }
}

// Nothing of the player's is read or given either: the player stays as armed as before.
TEST_F(ApplyTest, ModelThatNeverLoadsIsReleasedAfterTheNotice) {
    // -1 frames means the model never loads.
    ModelOf("mp_m_freemode_01").framesToLoad = -1;
    world().Player().Arm(Pistol, 40);
    const std::string carried = world().Player().Carried();
    ApplySkinEntry(RowOf("MP Male"), CompanionAsked);
    // After the failed load no loadout is read and no ped is made; the failure notice is posted
    // before the release.
    std::vector<std::string> expected = StoryCharacterAsked(world().playerPed);
    Append(expected, ModelLoadCalls("0x705E61F2", ModelLoadChecks, false));
    Append(expected, {
                         "BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
                         "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~r~Failed: MP Male\")",
                         "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                         "SET_MODEL_AS_NO_LONGER_NEEDED(0x705E61F2)",
                     });
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(world().Player().Carried(), carried);
}

// Three weapons, two of one ammo type, one of them in hand, and armour: each weapon is given back,
// each count of ammo set once, after all the weapons, then the weapon in hand and the armour.
TEST_F(ApplyTest, ANewModelGetsTheWeaponsAmmoAndArmourTheOldOneCarried) {
    // Zero frames to load, so one REQUEST_MODEL and one HAS_MODEL_LOADED with no wait, as expected
    // below.
    world().AddModel("a_m_y_addon_01", 0);
    AddModelEntry("a_m_y_addon_01", sim::HashKey("a_m_y_addon_01"));
    sim::Ped& old = world().Player();
    old.Arm(Pistol, 120);
    old.Arm(CombatPistol, 120);
    old.Arm(Smg, 60);
    // The weapon in hand is the second pistol, sharing an ammo type with the first.
    old.weaponInHand = CombatPistol;
    old.armour = 50;
    const std::int32_t oldPed = old.handle;
    ClearCalls();

    ApplySkinEntry(BuiltInRowCount, CompanionAsked);  // the add-on row
    const std::string p = std::to_string(world().playerPed);
    const std::string h = Hex(sim::HashKey("a_m_y_addon_01"));
    std::vector<std::string> expected = StoryCharacterAsked(oldPed);
    Append(expected, {"REQUEST_MODEL(" + h + ")", "HAS_MODEL_LOADED(" + h + ")"});
    Append(expected, LoadoutReads(oldPed, {Pistol, CombatPistol, Smg}));
    Append(expected, StoryOutfitReads(oldPed));
    Append(expected, NewPlayerPed(h, p));
    // Pistol and CombatPistol share one ammo count, so SET_PED_AMMO runs once for it (120) and
    // once for the Smg (60); the add-on is not a story model, so the ped's sex is asked before its
    // voice is chosen.
    Append(expected, {
                         "PLAYER_PED_ID()",
                         "IS_PED_HUMAN(" + p + ")",
                         "GIVE_WEAPON_TO_PED(" + p + ", 0x1B06D571, 0, 0, 0)",
                         "GIVE_WEAPON_TO_PED(" + p + ", 0x5EF9FEC4, 0, 0, 0)",
                         "GIVE_WEAPON_TO_PED(" + p + ", 0x2BE6766B, 0, 0, 0)",
                         "SET_PED_AMMO(" + p + ", 0x1B06D571, 120, 0)",
                         "SET_PED_AMMO(" + p + ", 0x2BE6766B, 60, 0)",
                         "SET_CURRENT_PED_WEAPON(" + p + ", 0x5EF9FEC4, 1)",
                         "SET_PED_ARMOUR(" + p + ", 50)",
                         "GET_PED_MAX_HEALTH(" + p + ")",
                         "SET_ENTITY_HEALTH(" + p + ", 200, 0, 0x00000000)",
                         "SET_MODEL_AS_NO_LONGER_NEEDED(" + h + ")",
                         "BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
                         "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"Skin: ~y~a_m_y_addon_01\")",
                         "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                         "PLAYER_PED_ID()",
                         "GET_ENTITY_MODEL(" + p + ")",
                         "GET_HASH_KEY(\"player_zero\")",
                         "GET_HASH_KEY(\"player_one\")",
                         "GET_HASH_KEY(\"player_two\")",
                         "IS_PED_MALE(" + p + ")",
                         "SET_AMBIENT_VOICE_NAME(" + p + ", \"A_M_Y_BUSINESS_02_WHITE_FULL_01\")",
                     });
    Append(expected, ReportAsked(world().playerPed));
    Append(expected, StoryNoticeTold(world().playerPed));
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(world().Player().Carried(), "pistol 120, combatpistol 120, smg 60; combatpistol in hand; armour 50");
    EXPECT_FALSE(world().Player().unknownVoice);
}

// An animal is asked whether it is human and gets nothing: its weapons are lost, and it keeps its
// own full health.
TEST_F(ApplyTest, AnAnimalGetsNothingBack) {
    // An Animal model: IS_PED_HUMAN is false, so no weapon, armour or health call follows it.
    world().AddModel("a_c_deer", 0).kind = sim::ModelKind::Animal;
    AddModelEntry("a_c_deer", sim::HashKey("a_c_deer"));
    world().Player().Arm(Pistol, 120);
    world().Player().armour = 50;
    const std::int32_t oldPed = world().playerPed;
    ClearCalls();

    ApplySkinEntry(BuiltInRowCount, CompanionAsked);  // the add-on row
    const std::string p = std::to_string(world().playerPed);
    const std::string h = Hex(sim::HashKey("a_c_deer"));
    std::vector<std::string> expected = StoryCharacterAsked(oldPed);
    Append(expected, {"REQUEST_MODEL(" + h + ")", "HAS_MODEL_LOADED(" + h + ")"});
    Append(expected, LoadoutReads(oldPed, {Pistol}));
    Append(expected, StoryOutfitReads(oldPed));
    Append(expected, NewPlayerPed(h, p));
    Append(expected, {
                         "PLAYER_PED_ID()",
                         "IS_PED_HUMAN(" + p + ")",
                         "SET_MODEL_AS_NO_LONGER_NEEDED(" + h + ")",
                     });
    // Only the prefix up to the release is compared; the feed posts and the story notice that
    // follow are checked through FeedTexts.
    const std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    // The pistol and armour are lost, and no health is set.
    EXPECT_EQ(world().Player().Carried(), "no weapons; nothing in hand; armour 0");
    EXPECT_EQ(FeedTexts(), (std::vector<std::string>{"Skin: ~y~a_c_deer", StoryNotice}));
}

// What comes back is what was carried: bare hands stay bare, a weapon that takes no ammo gets no
// count, and a weapon in hand that the game's list does not name is neither given nor put in hand.
TEST_F(ApplyTest, WhatComesBackIsWhatWasCarried) {
    struct Case {
        const char* what;
        std::vector<std::pair<WeaponHash, std::int32_t>> weapons;
        WeaponHash inHand;
        std::size_t ammoSet;
        bool putInHand;
        const char* carried;
    };
    // Melee weapons take no ammo, so no count is read or set; weapons holding zero rounds still
    // get their count set; bare hands or an unknown hash in hand lead to no SET_CURRENT_PED_WEAPON
    // call.
    const Case cases[] = {
        {"nothing", {}, UnarmedHash, 0, false, "no weapons; nothing in hand; armour 0"},
        {"melee only", {{Knife, 0}, {Bat, 0}}, Bat, 0, true, "knife, bat; bat in hand; armour 0"},
        {"a pistol, bare hands", {{Pistol, 7}}, UnarmedHash, 1, false, "pistol 7; nothing in hand; armour 0"},
        {"an unknown weapon in hand", {{Pistol, 7}}, 0x12345678, 1, false, "pistol 7; nothing in hand; armour 0"},
        {"no rounds left", {{Pistol, 0}, {Smg, 0}}, Smg, 2, true, "pistol 0, smg 0; smg in hand; armour 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass clears the loadout of the current player, the Franklin ped the previous pass
        // made.
        sim::Ped& old = world().Player();
        old.weapons.clear();
        old.ammo.clear();
        for (const auto& weapon : c.weapons) old.Arm(weapon.first, weapon.second);
        old.weaponInHand = c.inHand;
        ClearCalls();
        // Franklin is applied over Franklin every pass, so each pass starts from a new ped of the
        // same model.
        ApplySkinEntry(RowOf("Franklin"), CompanionAsked);  // over and over
        EXPECT_EQ(CallsNamed("GIVE_WEAPON_TO_PED").size(), c.weapons.size());
        EXPECT_EQ(CallsNamed("SET_PED_AMMO").size(), c.ammoSet);
        // Each ammo count set was first read from the old ped, so reads and sets come in pairs.
        EXPECT_EQ(CallsNamed("GET_AMMO_IN_PED_WEAPON").size(), c.ammoSet);
        EXPECT_EQ(CallsNamed("SET_CURRENT_PED_WEAPON").size(), c.putInHand ? 1u : 0u);
        EXPECT_EQ(world().Player().Carried(), c.carried);
    }
}

TEST_F(ApplyTest, ScriptLoopNeitherDrawsNorPollsWhileAModelStreamsIn) {
    // Each frame takes 200 ms, so a held key is acted on in every frame.
    world().msPerFrame = 200;  // every frame passes the key gate
    LoadPlugin();
    RunFrames(1);
    // G and S held together for one frame; the menu is asserted open below.
    world().keys['G'] = world().keys['S'] = true;
    RunFrames(1);
    world().keys['G'] = world().keys['S'] = false;
    world().keys[VK_DOWN] = true;
    // Down held for as many frames as MP Male's row index moves the selection from the top to that
    // row.
    RunFrames(RowOf("MP Male"));
    world().keys[VK_DOWN] = false;
    ASSERT_TRUE(Menu.menuOpen);
    ASSERT_EQ(Menu.selectedIndex, RowOf("MP Male"));

    // Five frames to load, so the apply started by Enter spans several script frames.
    ModelOf("mp_m_freemode_01").framesToLoad = 5;
    world().keys[VK_RETURN] = true;
    std::string trace;
    // Per frame, D marks a frame that drew and K a frame that polled any key; a dash marks
    // neither.
    for (int frame = 0; frame < 7; ++frame) {
        const int pollsBefore = std::accumulate(std::begin(world().keyPolls), std::end(world().keyPolls), 0);
        RunFrames(1);
        // Enter is released after the first frame so the apply is started only once.
        world().keys[VK_RETURN] = false;
        const int pollsAfter = std::accumulate(std::begin(world().keyPolls), std::end(world().keyPolls), 0);
        trace += world().drawsLastFrame.empty() ? '-' : 'D';
        trace += pollsAfter == pollsBefore ? '-' : 'K';
        trace += ' ';
    }
    // Enter is read and the wait begins; the next four frames neither draw nor poll; the frame in
    // which the model has loaded finishes the apply and draws; then the loop goes on as before.
    EXPECT_EQ(trace, "-K -- -- -- -- D- DK ");
    // The menu's own feed post, then the skin notice, then the story notice for a non-story model.
    EXPECT_EQ(FeedTexts(), (std::vector<std::string>{SkinMenuFeed(0), "Skin: ~y~MP Male", StoryNotice}));
}

}  // namespace
