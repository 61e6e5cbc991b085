// The whole player across a model change: every weapon with its parts, camos, their colours, its
// tint and the rounds it uses; the same share of health; and the story characters' own clothes.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "actions/apply.h"
#include "actions/model_records.h"
#include "actions/outfits.h"
#include "actions/respawn.h"
#include "catalogue/catalogue.h"
#include "model_change_calls.h"
#include "runtime/natives.h"
#include "test_support.h"

namespace {

const WeaponHash Pistol = 0x1B06D571, PistolMk2 = 0xBFE256D4, SnsPistolMk2 = 0x88374054, Carbine = 0x83BF0278;
const WeaponHash DoubleAction = 0x97EA20B8;
const ComponentHash Suppressor = 0x837445AA, CarbineClip02 = 0x91109691;
const ComponentHash Mk2Camo02 = 0x15F7A390, Mk2Tracer = 0x25CAAEAF, SnsMk2Tracer = 0x902DA26E;
const std::uint32_t Michael = 0x0D7114C9, Trevor = 0x9B810FA2;
constexpr std::int32_t MichaelRow = RowOf("Michael"), FranklinRow = RowOf("Franklin"), TrevorRow = RowOf("Trevor"),
                       AddonRow = BuiltInRowCount, TankRow = BuiltInRowCount + 1;
constexpr std::int32_t PatchMichael = RowOf("[PATCH] Story as Michael"), PatchTrevor = RowOf("[PATCH] Story as Trevor");

bool NoCompanion() { return false; }

// Catalogue rows: the built-ins, found by their names, then an add-on model of 200
// health and one of 300, both resident at once.
class WholePlayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world().AddModel("a_m_y_addon_01", 0);
        world().AddModel("a_m_m_tank_01", 0).maxHealth = 300;
        AddBuiltInEntries();
        AddModelEntry("a_m_y_addon_01", sim::HashKey("a_m_y_addon_01"));
        AddModelEntry("a_m_m_tank_01", sim::HashKey("a_m_m_tank_01"));
        ClearCalls();
    }
    void Become(std::int32_t row) {
        ApplySkinEntry(row, NoCompanion);
        // Every story model streams in over frames; the add-on ones are resident.
        ASSERT_TRUE(StepUntil([&] { return world().PlayerModel() == SkinAt(row).modelHash; },
                              [&] { RunFrames(1), ApplySkinEntry(row, NoCompanion); }, 5, SkinAt(row).name));
    }
    sim::Ped& Player() { return world().Player(); }
    // A carbine with a suppressor, an extended clip and a tint; a Pistol Mk II with a camo and its
    // colour, a tint, tracer rounds and its own rounds besides.
    void FitOut() {
        sim::Ped& p = Player();
        p.Arm(Carbine, 250);
        p.FitPart(Carbine, Suppressor);
        p.FitPart(Carbine, CarbineClip02);
        p.tints[Carbine] = 5;
        p.Arm(PistolMk2, 120);
        p.FitPart(PistolMk2, Mk2Camo02);
        p.camoColours[{PistolMk2, Mk2Camo02}] = 7;
        p.FitPart(PistolMk2, Mk2Tracer);
        p.ammo[p.RoundsInUse(PistolMk2)] = 40;
        p.tints[PistolMk2] = 12;
        p.weaponInHand = PistolMk2;
    }
};

// The new ped carries what the old one carried, and is given it in the game's order: the weapons,
// the ordinary rounds, then weapon by weapon the tint, the parts and the camo's colour; the special
// rounds last, once the clip that takes them is on.
TEST_F(WholePlayerTest, AWeaponComesBackWithEverythingItCarries) {
    FitOut();
    const std::string carried = Player().Carried();
    const std::map<std::uint32_t, std::int32_t> rounds = Player().ammo;
    Become(AddonRow);
    EXPECT_EQ(Player().Carried(), carried);
    EXPECT_EQ(Player().ammo, rounds);
    EXPECT_EQ(Player().RoundsInUse(PistolMk2), sim::HashKey("AMMO_PISTOL_TRACER"));

    std::vector<std::string> given;
    const std::string p = std::to_string(world().playerPed);
    for (const sim::NativeCall& call : world().calls) {
        const std::string name = call.name;
        if (name.compare(0, 4, "GIVE") == 0 || name.compare(0, 7, "SET_PED") == 0) given.push_back(sim::Describe(call));
    }
    EXPECT_EQ(given, (std::vector<std::string>{
                         "SET_PED_DEFAULT_COMPONENT_VARIATION(" + p + ")",
                         "GIVE_WEAPON_TO_PED(" + p + ", 0x83BF0278, 0, 0, 0)",
                         "GIVE_WEAPON_TO_PED(" + p + ", 0xBFE256D4, 0, 0, 0)",
                         "SET_PED_AMMO(" + p + ", 0x83BF0278, 250, 0)",
                         "SET_PED_WEAPON_TINT_INDEX(" + p + ", 0x83BF0278, 5)",
                         "GIVE_WEAPON_COMPONENT_TO_PED(" + p + ", 0x83BF0278, 0x91109691)",
                         "GIVE_WEAPON_COMPONENT_TO_PED(" + p + ", 0x83BF0278, 0x837445AA)",
                         "SET_PED_WEAPON_TINT_INDEX(" + p + ", 0xBFE256D4, 12)",
                         "GIVE_WEAPON_COMPONENT_TO_PED(" + p + ", 0xBFE256D4, 0x25CAAEAF)",
                         "GIVE_WEAPON_COMPONENT_TO_PED(" + p + ", 0xBFE256D4, 0x15F7A390)",
                         "SET_PED_WEAPON_COMPONENT_TINT_INDEX(" + p + ", 0xBFE256D4, 0x15F7A390, 7)",
                         "SET_PED_AMMO_BY_TYPE(" + p + ", 0xB8DCEE2B, 40)",
                         "SET_PED_AMMO_BY_TYPE(" + p + ", 0x743D4F54, 120)",
                         "SET_PED_ARMOUR(" + p + ", 0)",
                     }));
}

// Of a weapon held, every part and camo it does not come with is asked about, its rounds and its
// tint (when it has more than one); of a weapon not held, only whether it is held.
TEST_F(WholePlayerTest, OnlyWhatIsHeldIsAskedAbout) {
    Player().Arm(Carbine, 250);
    Player().Arm(DoubleAction, 6);
    const std::string ped = std::to_string(world().playerPed);
    Become(AddonRow);
    std::vector<std::string> parts;
    std::ifstream in(GAME_DATA_DIR "/weapon_components.tsv");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string weapon, name, hash, isDefault;
        std::getline(fields, weapon, '\t'), std::getline(fields, name, '\t'), std::getline(fields, hash, '\t');
        std::getline(fields, isDefault, '\t');
        const std::string of = weapon == "WEAPON_CARBINERIFLE" ? "0x83BF0278" : weapon == "WEAPON_DOUBLEACTION" ? "0x97EA20B8" : "";
        if (!of.empty() && isDefault == "0") parts.push_back("HAS_PED_GOT_WEAPON_COMPONENT(" + ped + ", " + of + ", " + hash + ")");
    }
    ASSERT_EQ(parts.size(), 10u);
    EXPECT_EQ(CallsNamed("HAS_PED_GOT_WEAPON_COMPONENT"), parts);
    EXPECT_EQ(CallsNamed("GET_PED_WEAPON_TINT_INDEX"), (std::vector<std::string>{"GET_PED_WEAPON_TINT_INDEX(" + ped + ", 0x83BF0278)"}))
        << "the double-action revolver has one tint";
    EXPECT_EQ(CallsNamed("GET_PED_AMMO_TYPE_FROM_WEAPON"),
              (std::vector<std::string>{"GET_PED_AMMO_TYPE_FROM_WEAPON(" + ped + ", 0x83BF0278)",
                                        "GET_PED_AMMO_TYPE_FROM_WEAPON(" + ped + ", 0x97EA20B8)"}));
    EXPECT_TRUE(CallsNamed("GET_PED_WEAPON_COMPONENT_TINT_INDEX").empty());
    EXPECT_TRUE(CallsNamed("GET_PED_AMMO_BY_TYPE").empty());
}

// Each ammo type's count comes back once, and each weapon uses the rounds it used.
TEST_F(WholePlayerTest, TheRoundsInUseComeBackWithTheirCounts) {
    struct Case {
        const char* what;
        std::vector<std::pair<WeaponHash, ComponentHash>> held;  // a weapon, and a clip of special rounds or 0
        std::size_t setThroughAWeapon, setByType;
    };
    const Case cases[] = {
        {"ordinary rounds", {{Pistol, 0}, {PistolMk2, 0}}, 1, 0},
        {"tracer rounds, the pistol's own kept", {{PistolMk2, Mk2Tracer}}, 0, 2},
        {"tracer rounds beside a pistol of the same ammo", {{Pistol, 0}, {PistolMk2, Mk2Tracer}}, 1, 1},
        {"two Mk II pistols of one kind of tracer", {{SnsPistolMk2, SnsMk2Tracer}, {PistolMk2, Mk2Tracer}}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player().Disarm();
        std::int32_t count = 10;
        for (const auto& weapon : c.held) {
            Player().Arm(weapon.first, count += 10);
            if (weapon.second != 0) Player().FitPart(weapon.first, weapon.second);
            Player().ammo[Player().RoundsInUse(weapon.first)] += 5;
        }
        const sim::Ped before = Player();
        ClearCalls();
        Become(AddonRow);
        EXPECT_EQ(Player().ammo, before.ammo);
        for (const auto& weapon : c.held) EXPECT_EQ(Player().RoundsInUse(weapon.first), before.RoundsInUse(weapon.first));
        EXPECT_EQ(CallsNamed("SET_PED_AMMO").size(), c.setThroughAWeapon);
        EXPECT_EQ(CallsNamed("SET_PED_AMMO_BY_TYPE").size(), c.setByType);
    }
}

// The same share of the health above 100, rounded down, never at 100 or below it.
TEST_F(WholePlayerTest, HealthKeepsItsShareAboveTheDeadLine) {
    struct Case {
        std::int32_t health, max, toRow, expected;
    };
    const Case cases[] = {
        {150, 200, AddonRow, 150}, {150, 200, TankRow, 200}, {250, 300, AddonRow, 175}, {199, 300, AddonRow, 149},
        {101, 300, AddonRow, 101}, {300, 300, AddonRow, 200}, {200, 200, TankRow, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + "/" + std::to_string(c.max) + " to " + SkinAt(c.toRow).name);
        Player().maxHealth = c.max;
        Player().health = c.health;
        Become(c.toRow);
        EXPECT_EQ(Player().health, c.expected);
        EXPECT_EQ(world().playerState, sim::PlayerState::Playing);
    }
    // An animal keeps its own full health, as it keeps nothing else.
    world().AddModel("a_c_deer", 0).kind = sim::ModelKind::Animal;
    AddModelEntry("a_c_deer", sim::HashKey("a_c_deer"));
    Player().health = 120;
    Become(SkinCount() - 1);
    EXPECT_EQ(Player().health, 200);
}

// Michael's clothes, a hat among them, are kept as the plugin takes him away, and worn when it
// makes the player Michael again: by the menu, and for the respawn after a death as another model.
// Franklin, never seen leaving, wears his model's defaults.
TEST_F(WholePlayerTest, MichaelComesBackInTheClothesHeLeftIn) {
    sim::Clothes outfit;
    outfit.drawable[3] = 5, outfit.texture[3] = 1;
    outfit.drawable[8] = 2, outfit.palette[8] = 1;
    outfit.props[0] = sim::Prop{4, 2};
    Player().clothes = outfit;
    Become(AddonRow);
    EXPECT_EQ(Player().clothes.Describe(), "the defaults");
    Become(MichaelRow);
    EXPECT_EQ(Player().clothes.Describe(), outfit.Describe());
    EXPECT_FALSE(Player().defaultComponents);
    Become(FranklinRow);
    EXPECT_EQ(Player().clothes.Describe(), "the defaults");

    Become(MichaelRow);
    Become(AddonRow);
    world().DownPlayer(sim::PlayerState::Wasted, 10);
    ASSERT_TRUE(StepUntil([&] { return world().PlayerModel() == Michael; }, [&] { WatchRespawn(), world().EndFrame(); }, 10,
                          "Michael for the respawn"));
    EXPECT_EQ(Player().clothes.Describe(), outfit.Describe());
    ASSERT_TRUE(StepUntil([&] { return world().PlayerModel() == SkinAt(AddonRow).modelHash; },
                          [&] { WatchRespawn(), world().EndFrame(); }, 40, "the add-on model after the respawn"));
    EXPECT_EQ(world().respawns, 1);
}

// The clothes kept are those of the model the ped is made of, told by its model record, which a
// patch makes report another's hash: each character comes back in their own clothes, or, where the
// plugin cannot tell whose a ped is, in their model's defaults; never in another's.
TEST_F(WholePlayerTest, APatchLeavesEveryoneTheirOwnClothes) {
    auto wear = [&](std::int32_t slot, std::int32_t drawable) {
        Player().clothes = sim::Clothes();
        Player().clothes.drawable[slot] = drawable;
    };
    auto patch = [&](std::int32_t row) { ApplySkinEntry(row, NoCompanion); };
    // The game gives the player a ped of its own (the character wheel, a mission).
    auto gameGives = [&](std::uint32_t model) { world().playerPed = world().CreatePed(model, 0, 0, 0, 0).handle; };
    struct Case {
        const char* what;
        std::function<void()> play;
        const char* michael;  // what Michael wears when the menu makes him again
        const char* trevor;
    };
    const Case cases[] = {
        {"Michael as the game made him, patched as Trevor", [&] { wear(4, 7), patch(PatchTrevor), Become(AddonRow); }, "4=7/0/0",
         "the defaults"},
        {"Michael made by the plugin, patched as Trevor", [&] { Become(MichaelRow), wear(4, 7), patch(PatchTrevor), Become(AddonRow); },
         "4=7/0/0", "the defaults"},
        {"Michael brought back by the game while his record reports Trevor",
         [&] { wear(4, 7), patch(PatchTrevor), Become(AddonRow), gameGives(Michael), wear(4, 9), Become(AddonRow); }, "4=9/0/0",
         "the defaults"},
        {"an add-on model patched as Michael", [&] { wear(4, 7), Become(AddonRow), patch(PatchMichael), wear(1, 3), Become(FranklinRow); },
         "4=7/0/0", "the defaults"},
        {"Trevor brought by the game once a patch wrote his hash, before his own record was seen",
         [&] { wear(4, 7), patch(PatchTrevor), Become(AddonRow), gameGives(Trevor), wear(6, 2), Become(AddonRow); }, "4=7/0/0",
         "the defaults"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::ResetWorld();
        world().onViolation = [](const std::string& what) { ADD_FAILURE() << what; };
        world().AddModel("a_m_y_addon_01", 0);
        Respawn = RespawnWatch{};
        KnownStoryRecords = StoryRecords{};
        for (Outfit& outfit : StoryOutfits) outfit = Outfit{};
        c.play();
        Become(TrevorRow);
        EXPECT_EQ(Player().clothes.Describe(), c.trevor);
        Become(MichaelRow);
        EXPECT_EQ(Player().clothes.Describe(), c.michael);
    }
}

}  // namespace
