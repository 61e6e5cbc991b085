// How the simulated game and its script hook behave, as the real ones are known to: argument slots,
// models, peds, groups, faces, weapons, voices, the respawn, files, text, controls and the window
// in front.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/natives.h"
#include "runtime/screen.h"
#include "runtime/weapons.h"
#include "sim/wide.h"
#include "test_support.h"

namespace {

// Adds a way to gather the simulation's rule violations as strings, for tests that expect some.
class SimulatedGameTest : public GameTest {
protected:
    // Holds the violations in the order the simulation reported them.
    std::vector<std::string> violations;
    // Takes effect only from the call onward, so tests call it before the natives they check; it
    // replaces any earlier onViolation handler.
    void CollectViolations() {
        world().onViolation = [this](const std::string& what) { violations.push_back(what); };
    }
};

// The hash the simulation reports as DRAW_RECT in its violation text; it is pushed raw through
// nativeInit below.
const std::uint64_t DrawRect = 0x3A618A217E5154F0;

TEST_F(SimulatedGameTest, AMissingArgumentReadsWhatAnEarlierCallLeftInItsSlot) {
    CollectViolations();
    // The nine raw slot values of a DRAW_RECT, in argument order. The last, 1, is the slot read
    // back as stereo.
    const std::uint64_t stereoOn[] = {0x3F000000, 0x3F000000, 0x3DCCCCCD, 0x3DCCCCCD, 1, 2, 3, 4, 1};
    nativeInit(DrawRect);
    for (std::uint64_t slot : stereoOn) nativePush64(slot);
    nativeCall();
    // Another caller that stops one short: the game still reads the ninth slot.
    nativeInit(DrawRect);
    for (std::size_t i = 0; i < 8; ++i) nativePush64(stereoOn[i]);
    nativeCall();

    EXPECT_EQ(violations, std::vector<std::string>{"DRAW_RECT called with 8 arguments, takes 9"});
    ASSERT_EQ(world().drawsThisFrame.size(), 2u);
    EXPECT_EQ(world().drawsThisFrame[1].stereo, 1);

    // What the plugin draws does not depend on what the slots held.
    ClearCalls();
    world().drawsThisFrame.clear();
    for (std::uint64_t& slot : world().nativeSlots) slot = 1;
    DrawRectangle(0.5f, 0.5f, 0.1f, 0.1f, 1, 2, 3, 4);
    DrawScreenText("text", 0.5f, 0.5f, 0.3f, 1, 2, 3, 4, 0, false);
    ASSERT_FALSE(world().calls.empty());
    // DrawRectangle is called with eight values but pushes nine, the last a 0, so nothing is left
    // to a stale slot.
    EXPECT_EQ(world().calls.front().args.size(), 9u);
    EXPECT_EQ(world().calls.front().args.back(), 0u);
    // The last recorded call is the text's END_TEXT_COMMAND_DISPLAY_TEXT, whose third argument is
    // pushed as 0.
    EXPECT_EQ(world().calls.back().args, (std::vector<std::uint64_t>{0x3F000000, 0x3F000000, 0}));
    ASSERT_EQ(world().drawsThisFrame.size(), 2u);
    EXPECT_EQ(world().drawsThisFrame[0].stereo, 0);
    EXPECT_EQ(world().drawsThisFrame[1].stereo, 0);
    // Still only the one violation from the short raw call; neither helper caused any.
    EXPECT_EQ(violations.size(), 1u);
}

TEST_F(SimulatedGameTest, ResultsAreWrittenOverTheArgumentSlots) {
    static const char name[] = "mp_m_freemode_01";
    nativeInit(0xD24D37CC275948CC);  // GET_HASH_KEY
    nativePush64(reinterpret_cast<std::uintptr_t>(name));
    std::uint64_t* result = nativeCall();
    // The result pointer is the slot array itself, so each result overwrites the arguments that
    // were pushed.
    EXPECT_EQ(result, world().nativeSlots);
    std::uint32_t hash;
    // Only four bytes are read for the 32-bit hash; the slot's upper half is not part of the
    // result.
    std::memcpy(&hash, result, sizeof hash);
    EXPECT_EQ(hash, 0x705E61F2u);
    // A 32-bit result fills the low half only: read wider, it would carry the address's upper half.
    EXPECT_EQ(result[0] >> 32, reinterpret_cast<std::uintptr_t>(name) >> 32);

    world().Player().y = -2.5f;
    nativeInit(0x3FEF770D40960D5A);  // GET_ENTITY_COORDS
    // The handle is pushed zero-extended to 64 bits, as a slot argument.
    nativePush64(static_cast<std::uint32_t>(world().playerPed));
    nativePush64(1);
    result = nativeCall();
    EXPECT_EQ(result, world().nativeSlots);
    // A coordinate result spans the slots, so y lands in the second slot, where the BOOL argument
    // was; SlotFloat reads a float from a slot.
    EXPECT_EQ(sim::SlotFloat(result[1]), -2.5f) << "y at offset 8, over the BOOL argument";
}

// In all three cases DELETE_PED zeroes the caller's variable; only an existing mission entity is
// actually removed.
TEST_F(SimulatedGameTest, DeletePedClearsTheVariableWhetherOrNotItDeletes) {
    struct Case {
        const char* what;
        bool mission;
        bool exists;
        bool deleted;
    };
    const Case cases[] = {
        {"mission entity", true, true, true},
        {"not a mission entity", false, true, false},
        {"already gone", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::Ped& ped = world().CreatePed(sim::HashKey("player_one"), 0, 0, 0, 0);
        ped.missionEntity = c.mission;
        ped.exists = c.exists;
        PedHandle variable = ped.handle;
        DELETE_PED(&variable);
        EXPECT_EQ(variable, 0);
        // FindPed is dereferenced unchecked, so the ped's record stays findable after deletion,
        // with exists false.
        EXPECT_EQ(world().FindPed(ped.handle)->exists, c.exists && !c.deleted);
    }
}

// IS_MODEL_VALID and IS_MODEL_IN_CDIMAGE hold for a vehicle or a prop; only a ped makes a player
// or a ped, and the game falls over on any other.
TEST_F(SimulatedGameTest, OnlyAPedModelIsAPedAndMakesOne) {
    // The animal, vehicle and prop models are added here; "unknown_x" is never added, so it is the
    // one invalid name.
    CollectViolations();
    world().AddModel("a_c_husky", 0).kind = sim::ModelKind::Animal;
    world().AddModel("adder", 0).kind = sim::ModelKind::Vehicle;
    world().AddModel("prop_bench_01a", 0).kind = sim::ModelKind::Prop;
    for (const char* name : {"player_one", "a_c_husky", "adder", "prop_bench_01a", "unknown_x"}) {
        SCOPED_TRACE(name);
        const ModelHash hash = GET_HASH_KEY(name);
        // An animal model counts as a ped, so IS_MODEL_A_PED is true for player_one and the husky
        // only.
        const bool ped = std::string(name) == "player_one" || std::string(name) == "a_c_husky";
        EXPECT_EQ(IS_MODEL_A_PED(hash), ped);
        EXPECT_EQ(IS_MODEL_VALID(hash), std::string(name) != "unknown_x");
    }
    const ModelHash adder = GET_HASH_KEY("adder");
    REQUEST_MODEL(adder);
    // CREATE_PED with a vehicle model returns 0 and reports a violation.
    EXPECT_EQ(CREATE_PED(4, adder, 0.0f, 0.0f, 0.0f, 0.0f, false, true), 0);
    SET_PLAYER_MODEL(PLAYER_ID(), adder);
    // The refused SET_PLAYER_MODEL leaves the player on player_zero.
    EXPECT_EQ(world().PlayerModel(), sim::HashKey("player_zero"));
    EXPECT_EQ(violations, (std::vector<std::string>{"CREATE_PED with adder, which is no ped",
                                                    "SET_PLAYER_MODEL with adder, which is no ped"}));
}

// Offset 0x20 of a ped's object holds a pointer to its model record, and offset 0x18 of that
// record holds the hash the game reports. Writing there changes every ped that shares the record.
TEST_F(SimulatedGameTest, PedsOfOneModelShareTheirModelRecord) {
    const std::uint32_t michael = sim::HashKey("player_zero");
    const std::uint32_t trevor = sim::HashKey("player_two");
    sim::Ped& other = world().CreatePed(michael, 0, 0, 0, 0);
    sim::Ped& franklin = world().CreatePed(sim::HashKey("player_one"), 0, 0, 0, 0);

    std::uint8_t* object = getScriptHandleBaseAddress(world().playerPed);
    ASSERT_NE(object, nullptr);
    std::uint8_t* record;
    std::memcpy(&record, object + 0x20, sizeof record);
    // The player and the "other" ped are both player_zero, so both take trevor's hash. Franklin's
    // model has its own record and keeps its own.
    std::memcpy(record + 0x18, &trevor, sizeof trevor);

    EXPECT_EQ(world().Player().ActiveHash(), trevor);
    EXPECT_EQ(other.ActiveHash(), trevor);
    // A ped created after the patch shares the same record, so it reports trevor too.
    EXPECT_EQ(world().CreatePed(michael, 0, 0, 0, 0).ActiveHash(), trevor);
    EXPECT_EQ(franklin.ActiveHash(), sim::HashKey("player_one"));
    // The game reports the model from that record, for the player and any other ped of the model.
    EXPECT_EQ(GET_ENTITY_MODEL(world().playerPed), trevor);
    EXPECT_EQ(GET_ENTITY_MODEL(other.handle), trevor);
    EXPECT_EQ(GET_ENTITY_MODEL(franklin.handle), sim::HashKey("player_one"));
    // The ped's own model field is untouched; only the hash the record reports has changed.
    EXPECT_EQ(other.model, michael) << "the ped is still Michael's";
    // An empty report means no byte outside the 4-byte hash was changed.
    EXPECT_EQ(sim::ModelRecordStrayWrites(record), "");

    // A patch 8 bytes wide would carry the hash's zero upper half into the next field.
    const std::uint64_t wide = trevor;
    // Eight bytes from 0x18 also write the zero upper half over bytes 0x1C to 0x1F. The report
    // lists each such byte with what it now holds and what the record was made with.
    std::memcpy(record + 0x18, &wide, sizeof wide);
    EXPECT_EQ(world().Player().ActiveHash(), trevor);
    EXPECT_EQ(sim::ModelRecordStrayWrites(record),
              "0x1C: 0x00 (made 0x9C), 0x1D: 0x00 (made 0x9D), 0x1E: 0x00 (made 0x9E), 0x1F: 0x00 (made 0x9F)");
}

// The leader plus seven followers fill a group: the eighth ped is refused and flagged
// refusedByGroup.
TEST_F(SimulatedGameTest, AGroupHoldsEightWithItsLeader) {
    const std::int32_t group = world().playerGroup;
    const std::uint32_t franklin = sim::HashKey("player_one");
    std::vector<std::int32_t> peds;
    for (int i = 0; i < 8; ++i) {
        const std::int32_t ped = world().CreatePed(franklin, 0, 0, 0, 0).handle;
        SET_PED_AS_GROUP_MEMBER(ped, group);
        EXPECT_EQ(IS_PED_GROUP_MEMBER(ped, group), i < 7) << "ped " << i + 1;
        peds.push_back(ped);
    }
    EXPECT_TRUE(world().FindPed(peds[7])->refusedByGroup);
    EXPECT_TRUE(IS_PED_GROUP_MEMBER(world().playerPed, group)) << "the leader";
    EXPECT_EQ(world().GroupFollowers(group), 7);
    // A ped in the player's group is not a member of the group with the next number.
    EXPECT_FALSE(IS_PED_GROUP_MEMBER(peds[0], group + 1));

    // A new player ped leads the same group; the followers stay.
    world().models.at(franklin).loaded = true;
    SET_PLAYER_MODEL(PLAYER_ID(), franklin);
    EXPECT_TRUE(IS_PED_GROUP_MEMBER(PLAYER_PED_ID(), group));
    EXPECT_EQ(world().GroupFollowers(group), 7);
    // The group is still full after the player's ped is replaced, so the eighth ped is refused
    // again.
    SET_PED_AS_GROUP_MEMBER(peds[7], group);
    EXPECT_FALSE(IS_PED_GROUP_MEMBER(peds[7], group));

    // A deleted follower frees its place; joining again takes none.
    world().FindPed(peds[2])->missionEntity = true;
    PedHandle deleted = peds[2];
    DELETE_PED(&deleted);
    EXPECT_FALSE(IS_PED_GROUP_MEMBER(peds[2], group));
    // peds[0] is already a member, so joining again takes no second place. That leaves the freed
    // place for peds[7], and the count returns to 7.
    SET_PED_AS_GROUP_MEMBER(peds[0], group);
    SET_PED_AS_GROUP_MEMBER(peds[7], group);
    EXPECT_TRUE(IS_PED_GROUP_MEMBER(peds[7], group));
    EXPECT_EQ(world().GroupFollowers(group), 7);
}

// The face is judged from the first call's shape and skin parents and mixes. Shape and skin mixes
// of 0 leave only the first parents, so the second case with 0 mixes reads as female. A
// third-parent mix above 0 or an unknown parent makes the face mixed. A face is wrong when it is
// missing on a freemode model, mixed, or of the other sex; a story model with no blend is not
// wrong.
TEST_F(SimulatedGameTest, AFreemodeFaceComesFromItsHeadBlend) {
    struct Case {
        const char* what;
        const char* model;
        bool blend;
        sim::HeadBlend set;
        const char* face;
        bool wrong;
    };
    const sim::HeadBlend male = {{0, 0, 0}, {0, 0, 0}, 0.5f, 0.5f, 0.0f, false};
    const sim::HeadBlend female = {{21, 21, 0}, {21, 21, 0}, 0.5f, 0.5f, 0.0f, false};
    const Case cases[] = {
        {"a woman without a blend", "mp_f_freemode_01", false, {}, "none", true},
        {"a man without a blend", "mp_m_freemode_01", false, {}, "none", true},
        {"a woman with a woman's blend", "mp_f_freemode_01", true, female, "female", false},
        {"a man with a man's blend", "mp_m_freemode_01", true, male, "male", false},
        {"a woman with a man's blend", "mp_f_freemode_01", true, male, "male", true},
        {"a man with a woman's blend", "mp_m_freemode_01", true, female, "female", true},
        {"a father in the mix", "mp_f_freemode_01", true, {{21, 4, 0}, {21, 21, 0}, 0.5f, 0.5f, 0.0f, false}, "mixed", true},
        {"a second parent mixed at 0", "mp_f_freemode_01", true, {{21, 4, 0}, {45, 4, 0}, 0.0f, 0.0f, 0.0f, false}, "female", false},
        {"a third parent over them", "mp_m_freemode_01", true, {{42, 43, 30}, {44, 0, 0}, 0.5f, 0.5f, 0.2f, false}, "mixed", true},
        {"no such parent", "mp_m_freemode_01", true, {{0, 46, 0}, {0, 0, 0}, 0.5f, 0.5f, 0.0f, false}, "mixed", true},
        {"a story model has its own face", "player_zero", false, {}, "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::Ped& ped = world().CreatePed(sim::HashKey(c.model), 0, 0, 0, 0);
        // Sets the ped's sex from its model entry, so Face and WrongFace judge against the model.
        ped.male = world().models.at(ped.model).male;
        const sim::HeadBlend& b = c.set;
        if (c.blend) {
            SET_PED_HEAD_BLEND_DATA(ped.handle, b.shape[0], b.shape[1], b.shape[2], b.skin[0], b.skin[1], b.skin[2],
                                    b.shapeMix, b.skinMix, b.thirdMix, true);
            // Exactly one head blend call is recorded, with the isParent flag passed as true and
            // the third mix kept as given.
            EXPECT_EQ(ped.headBlendCalls, 1);
            EXPECT_TRUE(ped.headBlend.isParent);
            EXPECT_EQ(ped.headBlend.thirdMix, b.thirdMix);
        }
        EXPECT_EQ(ped.Face(), c.face);
        EXPECT_EQ(ped.WrongFace(), c.wrong);
        const std::vector<const sim::Ped*> wrong = world().PedsWithWrongFace();
        EXPECT_EQ(std::count(wrong.begin(), wrong.end(), &ped), c.wrong ? 1 : 0);
        // Taking the ped out of existence keeps it out of the next cases. The empty list after
        // that shows that every earlier case's ped was taken out too.
        ped.exists = false;  // a deleted ped shows no face
        EXPECT_TRUE(world().PedsWithWrongFace().empty());
    }
}

// Weapons of one ammo type share one count; a new player ped carries nothing.
TEST_F(SimulatedGameTest, PedsCarryWeaponsWithOneCountOfAmmoPerType) {
    // The pistol and combat pistol share one ammo type; the SMG is never given, and the knife
    // takes no ammo.
    const WeaponHash pistol = 0x1B06D571, combatPistol = 0x5EF9FEC4, smg = 0x2BE6766B, knife = 0x99B507EA;
    const PedHandle ped = PLAYER_PED_ID();
    EXPECT_TRUE(IS_PED_HUMAN(ped));
    // A ped holds unarmed from the start, before any weapon is given.
    EXPECT_TRUE(HAS_PED_GOT_WEAPON(ped, UnarmedHash, false));
    EXPECT_FALSE(HAS_PED_GOT_WEAPON(ped, pistol, false));
    // The pistol is not held yet, so the 50 is dropped and the give below starts from 12, not 62.
    SET_PED_AMMO(ped, pistol, 50, false);  // not held: no count is set
    GIVE_WEAPON_TO_PED(ped, pistol, 12, false, false);
    EXPECT_EQ(GET_AMMO_IN_PED_WEAPON(ped, pistol), 12);
    GIVE_WEAPON_TO_PED(ped, combatPistol, 30, false, false);
    GIVE_WEAPON_TO_PED(ped, knife, 0, false, true);
    // 12 + 30 = 42: the combat pistol's ammo joins the count the pistol shares.
    EXPECT_EQ(GET_AMMO_IN_PED_WEAPON(ped, pistol), 42);
    SET_PED_AMMO(ped, combatPistol, 7, false);
    // Setting 7 on the combat pistol sets the shared count, so the pistol reads 7 as well.
    EXPECT_EQ(GET_AMMO_IN_PED_WEAPON(ped, pistol), 7);
    EXPECT_EQ(GET_AMMO_IN_PED_WEAPON(ped, knife), 0);
    EXPECT_EQ(GET_AMMO_IN_PED_WEAPON(ped, smg), 0);
    // The knife was given with its last argument true, which put it in hand.
    EXPECT_EQ(GET_SELECTED_PED_WEAPON(ped), knife);
    SET_CURRENT_PED_WEAPON(ped, smg, true);  // not held: stays
    EXPECT_EQ(GET_SELECTED_PED_WEAPON(ped), knife);
    // Selecting a held weapon works; the Carried line below shows the pistol in hand.
    SET_CURRENT_PED_WEAPON(ped, pistol, true);
    EXPECT_TRUE(HAS_PED_GOT_WEAPON(ped, pistol, false));
    EXPECT_FALSE(HAS_PED_GOT_WEAPON(ped, pistol, true)) << "the game answers false with p2 set";
    SET_PED_ARMOUR(ped, 150);
    // Armour of 150 is held at 100.
    EXPECT_EQ(GET_PED_ARMOUR(ped), 100);
    EXPECT_EQ(world().Player().Carried(), "knife, pistol 7, combatpistol 7; pistol in hand; armour 100");

    world().models.at(sim::HashKey("player_one")).loaded = true;
    // Taking a new model gives a new ped handle, and that ped starts with no weapons, unarmed and
    // with no armour.
    SET_PLAYER_MODEL(PLAYER_ID(), sim::HashKey("player_one"));
    EXPECT_NE(PLAYER_PED_ID(), ped);
    EXPECT_EQ(world().Player().Carried(), "no weapons; nothing in hand; armour 0");
    EXPECT_EQ(GET_SELECTED_PED_WEAPON(PLAYER_PED_ID()), UnarmedHash);
}

// An animal is no human and holds no weapon: giving it one is a fault, as aiming one freezes the game.
TEST_F(SimulatedGameTest, AnAnimalCannotBeGivenAWeapon) {
    CollectViolations();
    world().AddModel("a_c_deer", 0).kind = sim::ModelKind::Animal;
    REQUEST_MODEL(sim::HashKey("a_c_deer"));
    // The deer model is requested first, so the violations below come only from the weapon calls.
    SET_PLAYER_MODEL(PLAYER_ID(), sim::HashKey("a_c_deer"));
    const PedHandle deer = PLAYER_PED_ID();
    EXPECT_FALSE(IS_PED_HUMAN(deer));
    GIVE_WEAPON_TO_PED(deer, 0x1B06D571, 12, false, false);
    SET_CURRENT_PED_WEAPON(deer, UnarmedHash, true);
    const PedHandle human = world().CreatePed(sim::HashKey("player_one"), 0, 0, 0, 0).handle;
    // An unknown weapon hash on a human is its own violation and gives nothing.
    GIVE_WEAPON_TO_PED(human, 0x12345678, 1, false, false);
    const std::string animal = "on an animal (ped " + std::to_string(deer) + "): an animal that aims a weapon freezes the game";
    EXPECT_EQ(violations, (std::vector<std::string>{
                              "GIVE_WEAPON_TO_PED " + animal,
                              "SET_CURRENT_PED_WEAPON " + animal,
                              "GIVE_WEAPON_TO_PED with 0x12345678, no weapon a player can carry",
                          }));
    // Neither refused call left anything on the deer or on the human.
    EXPECT_EQ(world().Player().Carried(), "no weapons; nothing in hand; armour 0");
    EXPECT_TRUE(world().FindPed(human)->weapons.empty());
}

// The game looks a voice up by its name's hash; a name it has no voice of is recorded on the ped.
TEST_F(SimulatedGameTest, AVoiceTheGameDoesNotHaveIsRecorded) {
    const struct {
        const char* voice;
        bool unknown;
    } cases[] = {
        {"A_M_Y_BUSINESS_02_WHITE_FULL_01", false},
        {"a_m_m_business_01_white_full_01", false},
        {"a_m_y_business_02", true},  // a ped model's name, not a voice
        {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.voice);
        // Each call sets the unknownVoice flag from the name it is given; an empty name counts as
        // unknown.
        SET_AMBIENT_VOICE_NAME(world().playerPed, c.voice);
        EXPECT_EQ(world().Player().unknownVoice, c.unknown);
    }
}

// Dead or arrested, the player is not playing while the game shows its screen; then it respawns
// them, properly only as a story character, whatever a patch made the model record report.
TEST_F(SimulatedGameTest, TheGameRespawnsOnlyAStoryCharacter) {
    // A ped model with no story character, used for the add-on cases.
    world().AddModel("a_m_y_addon_01", 0);
    const struct {
        const char* what;
        sim::PlayerState how;
        const char* model;
        bool patched;
        // Null means the player respawns; otherwise, the model named in the stuck-on-loading
        // fault.
        const char* fault;  // null: respawned
    } cases[] = {
        {"Michael dies", sim::PlayerState::Wasted, "player_zero", false, nullptr},
        {"Franklin is arrested", sim::PlayerState::Busted, "player_one", false, nullptr},
        {"an add-on ped dies", sim::PlayerState::Wasted, "a_m_y_addon_01", false, "a_m_y_addon_01"},
        {"an add-on ped is arrested", sim::PlayerState::Busted, "a_m_y_addon_01", false, "a_m_y_addon_01"},
        {"an add-on ped patched as Michael dies", sim::PlayerState::Wasted, "a_m_y_addon_01", true, "a_m_y_addon_01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh world, and any violation fails the test at once.
        sim::ResetWorld();
        world().onViolation = [](const std::string& what) { ADD_FAILURE() << what; };
        const std::uint32_t model = world().AddModel(c.model, 0).hash;
        REQUEST_MODEL(model);
        SET_PLAYER_MODEL(PLAYER_ID(), model);
        if (c.patched) {
            const std::uint32_t michael = sim::HashKey("player_zero");
            // Writes Michael's hash into the record, so the model's reported hash says
            // player_zero. The respawn still fails, since it goes by the model, not the record.
            std::memcpy(world().Player().modelRecord + sim::ModelRecord::HashAt, &michael, sizeof michael);
        }
        EXPECT_TRUE(IS_PLAYER_PLAYING(PLAYER_ID()));
        // With 3 frames down, the trace reads "---PP": three frames not playing, then playing
        // after the respawn.
        world().DownPlayer(c.how, 3);
        std::string playing;
        for (int frame = 0; frame < 5; ++frame) {
            playing += IS_PLAYER_PLAYING(PLAYER_ID()) ? 'P' : '-';
            world().EndFrame();
        }
        // A player id one past the local player is no player and never plays.
        EXPECT_FALSE(IS_PLAYER_PLAYING(PLAYER_ID() + 1)) << "no such player";
        if (c.fault == nullptr) {
            EXPECT_EQ(playing, "---PP");
            EXPECT_EQ(world().respawns, 1);
            EXPECT_TRUE(world().faults.empty());
        } else {
            // An add-on ped never comes back: the state stays StuckLoading and one fault names its
            // model.
            EXPECT_EQ(playing, "-----");
            EXPECT_EQ(world().playerState, sim::PlayerState::StuckLoading);
            EXPECT_EQ(world().faults, std::vector<std::string>{std::string("stuck on the loading screen: respawned as ") + c.fault});
            world().faults.clear();
        }
    }
}

// What the cache's power-cut test stands on: bytes still in the C runtime's buffer are not on the
// disk, and a file open through the C runtime can be neither moved nor deleted, as on Windows.
TEST_F(SimulatedGameTest, FilesReachTheDiskWhenTheyLeaveTheBufferAndStayPutWhileOpen) {
    const std::string path = gameDir + "/new.txt", moved = gameDir + "/moved.txt";
    const std::basic_string<WCHAR> widePath = sim::Utf16(path), wideMoved = sim::Utf16(moved);
    std::FILE* file = _wfopen(widePath.c_str(), sim::Utf16("w").c_str());
    ASSERT_NE(file, nullptr);
    std::fputs("abc", file);
    // Committed before any flush, so "abc" is still in the C runtime's buffer and the disk holds
    // nothing.
    ASSERT_EQ(_commit(_fileno(file)), 0);
    EXPECT_EQ(world().committed[path], "") << "still in the buffer";
    std::fflush(file);
    ASSERT_EQ(_commit(_fileno(file)), 0);
    EXPECT_EQ(world().committed[path], "abc");
    // While the file is open it can be neither moved nor deleted; both calls fail and are logged.
    EXPECT_FALSE(MoveFileExW(widePath.c_str(), wideMoved.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(DeleteFileW(widePath.c_str()));
    EXPECT_EQ(std::fclose(file), 0);
    // stdout was not opened through the simulated C runtime, so committing it fails with -1.
    EXPECT_EQ(_commit(_fileno(stdout)), -1) << "not a file the C runtime opened for the plugin";
    // Once the file is closed, the move succeeds. The unnamed flag bit is kept and logged in hex
    // beside the named one.
    EXPECT_TRUE(MoveFileExW(widePath.c_str(), wideMoved.c_str(), MOVEFILE_REPLACE_EXISTING | 0x100));
    EXPECT_EQ(ReadFile(moved), "abc");
    // The log records every file call in order, refused ones included.
    EXPECT_EQ(world().fileCalls, (std::vector<std::string>{
                                     "_wfopen(w) " + path,
                                     "_commit " + path,
                                     "_commit " + path,
                                     "MoveFileExW " + path + " -> " + moved + " flags=MOVEFILE_REPLACE_EXISTING",
                                     "DeleteFileW " + path,
                                     "fclose " + path,
                                     "_commit (a descriptor of no open file)",
                                     "MoveFileExW " + path + " -> " + moved + " flags=MOVEFILE_REPLACE_EXISTING|0x100",
                                 }));
}

// The Enhanced game's hold on the files of its folder from its start-up: read by anyone, but not
// written, replaced, renamed nor deleted, each refused as a sharing violation; a file made after
// the start is free.
TEST_F(SimulatedGameTest, AFileTheEnhancedGameHoldsIsReadButNeverChanged) {
    const std::string held = gameDir + "/scripts/held.ini", later = gameDir + "/scripts/later.ini";
    const std::basic_string<WCHAR> wideHeld = sim::Utf16(held), wideLater = sim::Utf16(later);
    // mkdir must succeed, so the scripts folder must not exist yet in this test's game folder.
    ASSERT_EQ(mkdir((gameDir + "/scripts").c_str(), 0755), 0);
    WriteFile(held, "old");
    // held.ini is written before the hold starts and later.ini after it, so only held.ini is held.
    sim::HoldFilesAsEnhanced(gameDir);
    EXPECT_EQ(world().heldByGame.count(held), 1u);
    WriteFile(later, "new");

    std::FILE* read = _wfopen(wideHeld.c_str(), sim::Utf16("rb").c_str());
    ASSERT_NE(read, nullptr);
    std::fclose(read);
    for (const char* mode : {"w", "a", "r+b"}) {
        SCOPED_TRACE(mode);
        // lastError is zeroed before each try, so a value left by an earlier call cannot pass the
        // check.
        world().lastError = 0;
        EXPECT_EQ(_wfopen(wideHeld.c_str(), sim::Utf16(mode).c_str()), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    // Holds references to the two paths above, which outlive the loop that uses them.
    struct Move {
        const char* what;
        const std::basic_string<WCHAR>& from;
        const std::basic_string<WCHAR>& to;
    };
    // Replacing the held file with another file and renaming it away are both refused.
    for (const Move& move : {Move{"replaced", wideLater, wideHeld}, Move{"renamed", wideHeld, wideLater}}) {
        SCOPED_TRACE(move.what);
        world().lastError = 0;
        EXPECT_FALSE(MoveFileExW(move.from.c_str(), move.to.c_str(), MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    EXPECT_FALSE(DeleteFileW(wideHeld.c_str()));
    // The held file's contents are unchanged after all the refused writes, moves and the delete.
    EXPECT_EQ(ReadFile(held), "old");

    std::FILE* write = _wfopen(wideLater.c_str(), sim::Utf16("w").c_str());
    ASSERT_NE(write, nullptr);
    std::fclose(write);
    EXPECT_TRUE(DeleteFileW(wideLater.c_str()));
}

TEST_F(SimulatedGameTest, AComponentHoldsAt99BytesAndALabelItsPlaces) {
    // 98 bytes and a two-byte character make 100 bytes, with the character across the 99th.
    const std::string hundred = std::string(98, 'a') + "\xC3\xA9";  // a character across the 99th byte
    BEGIN_TEXT_COMMAND_DISPLAY_TEXT("STRING");
    ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(hundred.c_str());
    ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME("unused");
    // "STRING" has one place: the game cuts the first component to 99 bytes inside the character,
    // and the second is unused.
    END_TEXT_COMMAND_DISPLAY_TEXT(0.5f, 0.5f, 0);
    BEGIN_TEXT_COMMAND_THEFEED_POST("CELL_EMAIL_BCON");
    for (int i = 0; i < 11; ++i) ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(std::to_string(i).c_str());
    // "CELL_EMAIL_BCON" has ten places, so "0" to "9" are shown, none is cut and the eleventh is
    // unused.
    END_TEXT_COMMAND_THEFEED_POST_TICKER(false, true);

    const sim::DrawCall& drawn = world().drawsThisFrame.at(0);
    EXPECT_EQ(drawn.text, hundred.substr(0, 99)) << "cut inside the character";
    EXPECT_EQ(drawn.components, 2);
    EXPECT_EQ(drawn.kept.cut, 1);
    EXPECT_EQ(drawn.kept.unused, 1);
    const sim::FeedPost& post = world().feed.at(0);
    EXPECT_EQ(post.text, "0123456789");
    EXPECT_EQ(post.kept.texts.size(), 10u);
    EXPECT_EQ(post.kept.cut, 0);
    EXPECT_EQ(post.kept.unused, 1);
}

TEST_F(SimulatedGameTest, TheAspectRatioIsTheScreensWidthOverItsHeight) {
    // The screen defaults to 16:9; after that the ratio follows whatever width and height are set.
    EXPECT_FLOAT_EQ(GET_ASPECT_RATIO(false), 16.0f / 9.0f) << "16:9 unless set";
    world().screenWidth = 2560;
    world().screenHeight = 1080;
    EXPECT_FLOAT_EQ(GET_ASPECT_RATIO(false), 2560.0f / 1080.0f);
    world().screenWidth = 1280;
    world().screenHeight = 800;
    EXPECT_FLOAT_EQ(GET_ASPECT_RATIO(false), 1.6f);
}

// The game acts on a press control in the frame its key goes down, on a held one in every frame
// its key is down, each unless DISABLE_CONTROL_ACTION held it back in that frame; the phone, once
// out, takes the arrow keys, Enter and Backspace. It sees no key while its window is not in front.
TEST_F(SimulatedGameTest, TheGameActsOnItsControlsUnlessHeldBackInThatFrame) {
    // One frame's input: the keys down, the controls held back before the frame ends, the events
    // it should raise, and which window is in front.
    struct Frame {
        std::vector<int> keys;
        std::vector<std::int32_t> holds;
        std::vector<std::string> events;
        sim::Foreground front = sim::Foreground::Game;
    };
    struct Case {
        const char* what;
        std::vector<Frame> frames;
    };
    // Traces: in the first case, the key kept down in frame 1 raises nothing, since a press acts
    // only on the frame its key goes down. Backspace puts the phone away, so the next Enter
    // reaches the cutscene. A held control raises its event when it starts acting, and again after
    // a frame that held it back.
    const Case cases[] = {
        {"the phone comes out and takes the keys",
         {{{VK_UP}, {}, {"phone opened"}}, {{VK_UP}, {}, {}}, {{}, {}, {}}, {{VK_UP}, {}, {"phone: up"}},
          {{VK_DOWN}, {}, {"phone: down"}}, {{VK_RETURN}, {}, {"phone: select"}}, {{VK_BACK}, {}, {"phone put away"}},
          {{VK_RETURN}, {}, {"cutscene skipped"}}, {{'G'}, {}, {"sticky bombs detonated"}}}},
        {"a press held back in its frame stays unused while the key is held",
         {{{VK_UP}, {27}, {}}, {{VK_UP}, {}, {}}, {{}, {}, {}}, {{VK_UP}, {}, {"phone opened"}}}},
        {"a hold lasts one frame",
         {{{}, {47}, {}}, {{'G'}, {}, {"sticky bombs detonated"}}}},
        {"a held control acts while its key is down, from where it was last held back",
         {{{VK_PRIOR}, {}, {"scripted camera flies up"}}, {{VK_PRIOR}, {}, {}}, {{VK_PRIOR}, {10}, {}},
          {{VK_PRIOR}, {}, {"scripted camera flies up"}}, {{VK_NUMPAD8, VK_NUMPAD5}, {}, {"aircraft pitches up", "aircraft pitches down"}},
          {{VK_NEXT}, {}, {"scripted camera flies down"}}}},
        {"nothing while another program is in front",
         {{{VK_UP}, {}, {}, sim::Foreground::OtherProgram}, {{}, {}, {}, sim::Foreground::Nothing},
          {{'G'}, {}, {}, sim::Foreground::Nothing}, {{}, {}, {}}, {{VK_UP}, {}, {"phone opened"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::ResetWorld();
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const Frame& f = c.frames[i];
            // Every key is released first, so only this frame's keys are down.
            std::fill(std::begin(world().keys), std::end(world().keys), false);
            for (int key : f.keys) world().keys[key] = true;
            world().foreground = f.front;
            // Holds are set before EndFrame, since a hold counts only in the frame it is made.
            for (std::int32_t control : f.holds) DISABLE_CONTROL_ACTION(0, control, true);
            world().gameEvents.clear();
            world().EndFrame();
            std::vector<std::string> events;
            for (const sim::GameEvent& e : world().gameEvents) events.push_back(e.what);
            EXPECT_EQ(events, f.events);
            // A control held back this frame must not be among the controls the game acted on.
            for (std::int32_t control : f.holds) {
                EXPECT_EQ(std::count(world().controlsActed.begin(), world().controlsActed.end(), control), 0);
            }
        }
    }
}

TEST_F(SimulatedGameTest, AControlIsHeldBackOnAPadAndControlOfTheGames) {
    CollectViolations();
    // Pad 2 and control 360 are the highest the game takes, so this call reports nothing.
    DISABLE_CONTROL_ACTION(2, 360, true);
    EXPECT_TRUE(violations.empty());
    DISABLE_CONTROL_ACTION(3, 27, true);
    // The last argument plays no part: a control out of range is reported either way.
    DISABLE_CONTROL_ACTION(0, 361, false);
    DISABLE_CONTROL_ACTION(0, -1, true);
    EXPECT_EQ(violations, (std::vector<std::string>{
                              "DISABLE_CONTROL_ACTION on pad 3; the game's pads are 0 to 2",
                              "DISABLE_CONTROL_ACTION of control 361, which the game does not have",
                              "DISABLE_CONTROL_ACTION of control -1, which the game does not have",
                          }));
}

// The game's window belongs to the game's process; another program's does not, and between two
// windows none is in front.
TEST_F(SimulatedGameTest, TheWindowInFrontAndItsProcess) {
    for (sim::Foreground front : {sim::Foreground::Game, sim::Foreground::OtherProgram, sim::Foreground::Nothing}) {
        SCOPED_TRACE(static_cast<int>(front));
        world().foreground = front;
        const HWND window = GetForegroundWindow();
        // Preset to all ones, so a process id the call never wrote cannot match the game's by
        // chance.
        DWORD process = 0xFFFFFFFF;
        const DWORD thread = GetWindowThreadProcessId(window, &process);
        EXPECT_EQ(window == nullptr, front == sim::Foreground::Nothing);
        EXPECT_EQ(thread == 0, front == sim::Foreground::Nothing);
        // The process is compared only when a thread was found, since with no window in front
        // there is none.
        if (thread != 0) EXPECT_EQ(process == GetCurrentProcessId(), front == sim::Foreground::Game);
    }
    // An unknown window handle gives thread 0 and is accepted with a null process pointer.
    EXPECT_EQ(GetWindowThreadProcessId(reinterpret_cast<HWND>(0x1234), nullptr), 0u) << "no such window";
}

TEST_F(SimulatedGameTest, AFrameShowsAtMost399Rectangles) {
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // 400 rectangles per frame, each with red set to i % 256 so each one can be told apart.
        for (int i = 0; i < 400; ++i) DRAW_RECT(0.5f, 0.5f, 0.1f, 0.1f, i % 256, 0, 0, 255, false);
        BEGIN_TEXT_COMMAND_DISPLAY_TEXT("STRING");
        ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME("after them");
        END_TEXT_COMMAND_DISPLAY_TEXT(0.5f, 0.5f, 0);
        const std::vector<sim::DrawCall>& drawn = world().drawsThisFrame;
        ASSERT_EQ(drawn.size(), 400u);
        // Index 398, the 399th rectangle, is drawn with red 398 % 256.
        EXPECT_EQ(drawn[398].r, 398 % 256) << "the 399th is drawn";
        // The 400th rectangle is dropped, so the text takes index 399.
        EXPECT_EQ(drawn[399].kind, sim::DrawCall::Text) << "the 400th is not";
        // Ending the frame resets the count, so the second frame draws its 399 again.
        world().EndFrame();
    }
}

}  // namespace
