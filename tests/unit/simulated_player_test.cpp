// How the simulated game keeps what a ped carries and wears, as the real one is known to: weapon
// parts, tints, camos' colours and the rounds in use; health; components and props; and a new
// player ped of SET_PLAYER_MODEL, which has none of it.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/natives.h"
#include "runtime/weapons.h"
#include "test_support.h"

namespace {

const WeaponHash Carbine = 0x83BF0278, PistolMk2 = 0xBFE256D4, Knife = 0x99B507EA;
const ComponentHash CarbineClip01 = 0x9FBE33EC, Suppressor = 0x837445AA, PistolFlashlight = 0x359B7AAE;
const ComponentHash Mk2Tracer = 0x25CAAEAF, Mk2Camo = 0x5C6C749C, Mk2Clip01 = 0x94F42D62;

class SimulatedPlayerTest : public GameTest {
protected:
    PedHandle Player() { return PLAYER_PED_ID(); }
    void BecomeFranklin() {
        world().models.at(sim::HashKey("player_one")).loaded = true;
        SET_PLAYER_MODEL(PLAYER_ID(), sim::HashKey("player_one"));
    }
};

// A weapon comes with its defaults and takes only the parts the game's list gives it; its tint is
// one it has; a camo's colour needs the camo on first.
TEST_F(SimulatedPlayerTest, AWeaponTakesOnlyItsOwnPartsTintsAndCamosColours) {
    const PedHandle ped = Player();
    GIVE_WEAPON_COMPONENT_TO_PED(ped, Carbine, Suppressor);  // not held: nothing to fit
    GIVE_WEAPON_TO_PED(ped, Carbine, 30, false, false);
    EXPECT_TRUE(HAS_PED_GOT_WEAPON_COMPONENT(ped, Carbine, CarbineClip01)) << "comes with it";
    EXPECT_FALSE(HAS_PED_GOT_WEAPON_COMPONENT(ped, Carbine, Suppressor));
    GIVE_WEAPON_COMPONENT_TO_PED(ped, Carbine, Suppressor);
    GIVE_WEAPON_COMPONENT_TO_PED(ped, Carbine, PistolFlashlight);  // a pistol's
    EXPECT_TRUE(HAS_PED_GOT_WEAPON_COMPONENT(ped, Carbine, Suppressor));
    EXPECT_FALSE(HAS_PED_GOT_WEAPON_COMPONENT(ped, Carbine, PistolFlashlight));

    EXPECT_EQ(GET_PED_WEAPON_TINT_INDEX(ped, Carbine), 0);
    EXPECT_EQ(GET_PED_WEAPON_TINT_INDEX(ped, PistolMk2), -1) << "not held";
    SET_PED_WEAPON_TINT_INDEX(ped, Carbine, 7);
    SET_PED_WEAPON_TINT_INDEX(ped, Carbine, 8);  // it has 8 tints, 0 to 7
    EXPECT_EQ(GET_PED_WEAPON_TINT_INDEX(ped, Carbine), 7);

    GIVE_WEAPON_TO_PED(ped, PistolMk2, 12, false, false);
    SET_PED_WEAPON_COMPONENT_TINT_INDEX(ped, PistolMk2, Mk2Camo, 5);  // the camo is not on yet
    EXPECT_EQ(GET_PED_WEAPON_COMPONENT_TINT_INDEX(ped, PistolMk2, Mk2Camo), -1);
    GIVE_WEAPON_COMPONENT_TO_PED(ped, PistolMk2, Mk2Camo);
    EXPECT_EQ(GET_PED_WEAPON_COMPONENT_TINT_INDEX(ped, PistolMk2, Mk2Camo), 0);
    SET_PED_WEAPON_COMPONENT_TINT_INDEX(ped, PistolMk2, Mk2Camo, 5);
    SET_PED_WEAPON_TINT_INDEX(ped, PistolMk2, 32);  // a Mk II weapon has 33
    EXPECT_EQ(GET_PED_WEAPON_COMPONENT_TINT_INDEX(ped, PistolMk2, Mk2Camo), 5);
    EXPECT_EQ(world().Player().PartCount(), 2);
    EXPECT_EQ(world().Player().TintCount(), 2);
    EXPECT_EQ(world().Player().Carried(),
              "carbinerifle 30 (tint 7, 0x837445AA), pistol_mk2 12 (tint 32, 0x5C6C749C=5); nothing in hand; armour 0");
}

// A clip of special rounds makes the weapon use their ammo type, whose count is the ped's own;
// the weapon's own rounds stay, to be used again when the clip comes off.
TEST_F(SimulatedPlayerTest, SpecialRoundsAreAnotherAmmoTypeWithACountOfItsOwn) {
    const PedHandle ped = Player();
    const AmmoHash pistolRounds = sim::HashKey("AMMO_PISTOL"), tracer = sim::HashKey("AMMO_PISTOL_TRACER");
    EXPECT_EQ(GET_PED_AMMO_TYPE_FROM_WEAPON(ped, PistolMk2), pistolRounds) << "not held: its own rounds";
    EXPECT_EQ(GET_PED_AMMO_TYPE_FROM_WEAPON(ped, Knife), 0u);
    GIVE_WEAPON_TO_PED(ped, PistolMk2, 120, false, false);
    GIVE_WEAPON_COMPONENT_TO_PED(ped, PistolMk2, Mk2Tracer);
    EXPECT_EQ(GET_PED_AMMO_TYPE_FROM_WEAPON(ped, PistolMk2), tracer);
    EXPECT_EQ(GET_AMMO_IN_PED_WEAPON(ped, PistolMk2), 0) << "no tracer rounds yet";
    SET_PED_AMMO(ped, PistolMk2, 40, false);  // the rounds the weapon uses now
    EXPECT_EQ(GET_PED_AMMO_BY_TYPE(ped, tracer), 40);
    EXPECT_EQ(GET_PED_AMMO_BY_TYPE(ped, pistolRounds), 120);
    SET_PED_AMMO_BY_TYPE(ped, pistolRounds, 90);
    SET_PED_AMMO_BY_TYPE(ped, 0x12345678, 5);  // no ammo type of the game
    EXPECT_EQ(world().Player().Carried(), "pistol_mk2 40 (rounds 0xB8DCEE2B, 0x25CAAEAF); other rounds 0x743D4F54 90; "
                                          "nothing in hand; armour 0");
    EXPECT_EQ(world().Player().ammo.count(0x12345678), 0u);
}

// The game names the ammo type of special rounds after the clip that loads them; the simulated
// game finds each such clip of the game's list so.
TEST_F(SimulatedPlayerTest, EveryClipOfSpecialRoundsLoadsRoundsOfItsKind) {
    std::ifstream in(GAME_DATA_DIR "/weapon_components.tsv");
    std::string line;
    std::getline(in, line);
    int clips = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string weapon, name;
        std::getline(fields, weapon, '\t');
        std::getline(fields, name, '\t');
        bool special = false;
        for (const char* kind : {"TRACER", "INCENDIARY", "HOLLOWPOINT", "FMJ", "ARMORPIERCING", "EXPLOSIVE"}) {
            special = special || name.find(std::string("_CLIP_") + kind) != std::string::npos;
        }
        SCOPED_TRACE(name);
        EXPECT_EQ(sim::SpecialRoundsOf(sim::HashKey(name)) != 0, special);
        clips += special ? 1 : 0;
    }
    EXPECT_EQ(clips, 48);
}

// 100 or less is dead: set so, the player dies, another ped is a body; dead, at 0, and the player
// whole again after the respawn.
TEST_F(SimulatedPlayerTest, HealthRunsToTheModelsAndTheDeadLineKills) {
    world().AddModel("a_m_m_tank_01", 0).maxHealth = 300;
    sim::Ped& other = world().CreatePed(sim::HashKey("player_one"), 0, 0, 0, 0);
    SET_ENTITY_HEALTH(other.handle, 60, 0, 0);
    EXPECT_TRUE(other.dead);
    EXPECT_EQ(GET_ENTITY_HEALTH(other.handle), 0);
    const PedHandle ped = Player();
    EXPECT_EQ(GET_ENTITY_HEALTH(ped), 200);
    EXPECT_EQ(GET_PED_MAX_HEALTH(ped), 200);
    SET_ENTITY_HEALTH(ped, 250, 0, 0);
    EXPECT_EQ(GET_ENTITY_HEALTH(ped), 200);
    SET_ENTITY_HEALTH(ped, 101, 0, 0);
    EXPECT_EQ(world().playerState, sim::PlayerState::Playing);
    SET_ENTITY_HEALTH(ped, 100, 0, 0);
    EXPECT_EQ(world().playerState, sim::PlayerState::Wasted);
    world().DownPlayer(sim::PlayerState::Wasted, 1);
    EXPECT_EQ(GET_ENTITY_HEALTH(ped), 0);
    RunFrames(1);
    EXPECT_EQ(GET_ENTITY_HEALTH(ped), 200);

    REQUEST_MODEL(sim::HashKey("a_m_m_tank_01"));
    SET_PLAYER_MODEL(PLAYER_ID(), sim::HashKey("a_m_m_tank_01"));
    EXPECT_EQ(GET_ENTITY_HEALTH(Player()), 300);
    EXPECT_EQ(GET_PED_MAX_HEALTH(Player()), 300);
}

// A ped wears 12 components and props at five anchors; the defaults are the model's, and keep the props.
TEST_F(SimulatedPlayerTest, APedWearsComponentsAndProps) {
    const PedHandle ped = Player();
    SET_PED_COMPONENT_VARIATION(ped, 3, 5, 1, 2);
    SET_PED_COMPONENT_VARIATION(ped, 12, 5, 1, 2);  // no such component
    EXPECT_EQ(GET_PED_DRAWABLE_VARIATION(ped, 3), 5);
    EXPECT_EQ(GET_PED_TEXTURE_VARIATION(ped, 3), 1);
    EXPECT_EQ(GET_PED_PALETTE_VARIATION(ped, 3), 2);
    EXPECT_EQ(GET_PED_PROP_INDEX(ped, 0, 0), -1);
    SET_PED_PROP_INDEX(ped, 0, 4, 2, true, 0);
    SET_PED_PROP_INDEX(ped, 3, 4, 2, true, 0);  // no anchor of the game's
    EXPECT_EQ(GET_PED_PROP_INDEX(ped, 0, 0), 4);
    EXPECT_EQ(GET_PED_PROP_TEXTURE_INDEX(ped, 0), 2);
    EXPECT_EQ(world().Player().clothes.Describe(), "3=5/1/2, hat 4/2");
    SET_PED_DEFAULT_COMPONENT_VARIATION(ped);
    EXPECT_EQ(world().Player().clothes.Describe(), "hat 4/2");
}

// SET_PLAYER_MODEL drops all of it: the new ped holds nothing, at its own full health, in its
// model's defaults.
TEST_F(SimulatedPlayerTest, ANewPlayerPedHasNoneOfIt) {
    const PedHandle ped = Player();
    GIVE_WEAPON_TO_PED(ped, PistolMk2, 12, false, true);
    GIVE_WEAPON_COMPONENT_TO_PED(ped, PistolMk2, Mk2Tracer);
    SET_PED_WEAPON_TINT_INDEX(ped, PistolMk2, 3);
    SET_ENTITY_HEALTH(ped, 150, 0, 0);
    SET_PED_COMPONENT_VARIATION(ped, 3, 5, 1, 2);
    SET_PED_PROP_INDEX(ped, 0, 4, 2, true, 0);
    BecomeFranklin();
    const sim::Ped& fresh = world().Player();
    EXPECT_NE(fresh.handle, ped);
    EXPECT_EQ(fresh.Carried(), "no weapons; nothing in hand; armour 0");
    EXPECT_TRUE(fresh.components.empty());
    EXPECT_TRUE(fresh.tints.empty());
    EXPECT_TRUE(fresh.ammo.empty());
    EXPECT_EQ(fresh.health, 200);
    EXPECT_EQ(fresh.clothes.Describe(), "the defaults");
    // Given again, the weapon comes with its default clip only.
    GIVE_WEAPON_TO_PED(fresh.handle, PistolMk2, 0, false, false);
    EXPECT_EQ(fresh.components.at(PistolMk2), (std::set<std::uint32_t>{Mk2Clip01}));
}

}  // namespace
