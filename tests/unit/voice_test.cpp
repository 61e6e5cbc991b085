/*
 * Checks the voice AssignAmbientVoice gives each model: the three story models get no voice call,
 * the two freemode models a fixed voice whatever their sex, and other models one chosen by
 * IS_PED_MALE.
 */
#include <string>
#include <vector>

#include "actions/voice.h"
#include "test_support.h"

namespace {

class VoiceTest : public GameTest {};

TEST_F(VoiceTest, VoiceFollowsModelThenSex) {
    struct Case {
        const char* model;
        bool male;
        std::size_t hashKeyCalls;
        bool asksSex;
        const char* voice;  // null: no voice call
    };
    // The freemode rows carry the other sex on purpose: their voice must not depend on it.
    const Case cases[] = {
        {"player_zero", true, 1, false, nullptr},
        {"player_one", true, 2, false, nullptr},
        {"player_two", true, 3, false, nullptr},
        {"mp_m_freemode_01", false, 3, false, "A_M_M_BUSINESS_01_WHITE_FULL_01"},
        {"mp_f_freemode_01", true, 3, false, "S_F_Y_HOOKER_01_WHITE_FULL_01"},
        {"a_m_y_addon_01", true, 3, true, "A_M_Y_BUSINESS_02_WHITE_FULL_01"},
        {"a_f_y_addon_01", false, 3, true, "S_F_Y_HOOKER_01_WHITE_FULL_01"},
    };
    // The expected hash calls are a prefix of this list, so the story hashes are asked in this
    // order and the search stops at the model's own: player_one after two, any other model after
    // all three.
    const std::vector<std::string> storyHashes = {"GET_HASH_KEY(\"player_zero\")", "GET_HASH_KEY(\"player_one\")",
                                                  "GET_HASH_KEY(\"player_two\")"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        sim::Ped& ped = world().CreatePed(sim::HashKey(c.model), 0.0f, 0.0f, 0.0f, 0.0f);
        // The sex is set after the ped is made, so each case chooses it regardless of the model.
        ped.male = c.male;
        // Calls are cleared after the ped is made, so only those of AssignAmbientVoice are
        // counted.
        ClearCalls();
        AssignAmbientVoice(ped.handle);
        EXPECT_EQ(CallsNamed("GET_HASH_KEY"),
                  std::vector<std::string>(storyHashes.begin(), storyHashes.begin() + c.hashKeyCalls));
        EXPECT_EQ(CallsNamed("IS_PED_MALE").size(), c.asksSex ? 1u : 0u);
        EXPECT_EQ(ped.voiceCalls, c.voice ? 1 : 0);
        EXPECT_EQ(ped.voice, c.voice ? c.voice : "");
        EXPECT_FALSE(ped.unknownVoice) << "a voice the game has";
    }
}

}  // namespace
