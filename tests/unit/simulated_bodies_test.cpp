// How the simulated game keeps a ped who dies and the relationship groups of peds, as the real one
// is known to: a mission entity's body stays, in its group, until the script hands it back.
#include <string>
#include <vector>

#include "runtime/natives.h"
#include "test_support.h"

namespace {

class SimulatedBodiesTest : public GameTest {};

TEST_F(SimulatedBodiesTest, ABodyStaysInItsGroupUntilTakenOutAndHandedBack) {
    const std::int32_t group = world().playerGroup;
    const std::uint32_t franklin = sim::HashKey("player_one");
    std::vector<std::int32_t> peds;
    for (int i = 0; i < 7; ++i) {
        sim::Ped& ped = world().CreatePed(franklin, 0, 0, 0, 0);
        ped.missionEntity = true;
        SET_PED_AS_GROUP_MEMBER(ped.handle, group);
        peds.push_back(ped.handle);
    }
    sim::Ped& body = *world().FindPed(peds[0]);
    body.dead = true;
    EXPECT_TRUE(DOES_ENTITY_EXIST(body.handle));
    EXPECT_TRUE(IS_PED_DEAD_OR_DYING(body.handle, true));
    EXPECT_FALSE(IS_PED_DEAD_OR_DYING(peds[1], true));
    EXPECT_TRUE(IS_PED_GROUP_MEMBER(body.handle, group));
    EXPECT_EQ(world().GroupFollowers(group), 7) << "the body keeps its place";

    // Handed back while still a member, it keeps its place until the game cleans it up.
    PedHandle variable = body.handle;
    SET_PED_AS_NO_LONGER_NEEDED(&variable);
    EXPECT_EQ(variable, body.handle);
    EXPECT_FALSE(body.missionEntity);
    EXPECT_EQ(world().GroupFollowers(group), 7);
    REMOVE_PED_FROM_GROUP(body.handle);
    EXPECT_FALSE(IS_PED_GROUP_MEMBER(body.handle, group));
    EXPECT_EQ(world().GroupFollowers(group), 6);
    for (int frame = 1; frame < sim::World::CleanupFrames; ++frame) world().EndFrame();
    EXPECT_TRUE(body.exists);
    world().EndFrame();
    EXPECT_FALSE(body.exists);

    // Only a mission entity is the script's to hand back; the player leads the group and stays,
    // and is never handed back.
    std::vector<std::string> violations;
    world().onViolation = [&](const std::string& what) { violations.push_back(what); };
    sim::Ped& ambient = world().CreatePed(franklin, 0, 0, 0, 0);
    ambient.dead = true;
    variable = ambient.handle;
    SET_PED_AS_NO_LONGER_NEEDED(&variable);
    REMOVE_PED_FROM_GROUP(world().playerPed);
    EXPECT_TRUE(IS_PED_GROUP_MEMBER(world().playerPed, group));
    variable = world().playerPed;
    SET_PED_AS_NO_LONGER_NEEDED(&variable);
    for (int frame = 0; frame < sim::World::CleanupFrames; ++frame) world().EndFrame();
    EXPECT_TRUE(ambient.exists);
    EXPECT_TRUE(world().Player().exists);
    EXPECT_EQ(violations, std::vector<std::string>{"SET_PED_AS_NO_LONGER_NEEDED on the player ped"});
}

TEST_F(SimulatedBodiesTest, APedIsInTheRelationshipGroupOfItsKind) {
    const std::uint32_t player = sim::HashKey("PLAYER");
    EXPECT_EQ(GET_PED_RELATIONSHIP_GROUP_HASH(PLAYER_PED_ID()), player);
    const ModelHash franklin = sim::HashKey("player_one");
    world().models.at(franklin).loaded = true;
    const PedHandle civilian = CREATE_PED(4, franklin, 0, 0, 0, 0, false, true);
    EXPECT_EQ(GET_PED_RELATIONSHIP_GROUP_HASH(civilian), sim::HashKey("CIVMALE"));
    SET_PED_RELATIONSHIP_GROUP_HASH(civilian, player);
    EXPECT_EQ(GET_PED_RELATIONSHIP_GROUP_HASH(civilian), player);
    SET_PLAYER_MODEL(PLAYER_ID(), franklin);
    EXPECT_EQ(GET_PED_RELATIONSHIP_GROUP_HASH(PLAYER_PED_ID()), player) << "a new player ped";
}

}  // namespace
