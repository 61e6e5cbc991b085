// Death and arrest as a model the menu set: the player becomes the story character they were
// before the game respawns them, and the chosen model again once they are playing.
#include <functional>
#include <string>
#include <vector>

#include "actions/apply.h"
#include "actions/companions.h"
#include "actions/model_load.h"
#include "actions/model_records.h"
#include "actions/respawn.h"
#include "catalogue/builtin_rows.h"
#include "catalogue/catalogue.h"
#include "menu/menu_input.h"
#include "model_change_calls.h"
#include "test_support.h"

namespace {

const std::uint32_t Michael = 0x0D7114C9, Franklin = 0x9B22DBAF, Trevor = 0x9B810FA2;
constexpr std::int32_t MichaelRow = RowOf("Michael"), FranklinRow = RowOf("Franklin"),
                       FirstAddonRow = BuiltInRowCount, SecondAddonRow = BuiltInRowCount + 1;
const std::vector<std::string> Watch = {"PLAYER_ID()", "IS_PLAYER_PLAYING(0)"};
// Far more than the game's screen and the waits for a model take: a respawn not come by then never comes.
const int RespawnFrames = 2000;

bool NoCompanion() { return false; }

// Catalogue rows: the built-ins, then two add-on models that are resident at once.
class RespawnTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* name : {"a_m_y_addon_01", "a_m_y_addon_02"}) world().AddModel(name, 0);
        AddBuiltInEntries();
        AddModelEntry("a_m_y_addon_01", sim::HashKey("a_m_y_addon_01"));
        AddModelEntry("a_m_y_addon_02", sim::HashKey("a_m_y_addon_02"));
        ClearCalls();
    }
    void Become(std::int32_t row) { ApplySkinEntry(row, NoCompanion); }
    // A frame of the watch alone: with the menu closed and no key down the loop does nothing else.
    void Frame() {
        WatchRespawn();
        world().EndFrame();
    }
    std::uint32_t Addon() const { return sim::HashKey("a_m_y_addon_01"); }
};

TEST_F(RespawnTest, TheStoryCharactersAreTheGamesThreeModels) {
    const char* const names[] = {"Michael", "Franklin", "Trevor"};
    for (std::size_t i = 0; i < 3; ++i) {
        const StoryCharacter& character = StoryCharacters[i];
        EXPECT_STREQ(character.row->displayName, names[i]);
        EXPECT_FALSE(character.row->isPatch);
        EXPECT_EQ(character.model, sim::HashKey(character.row->modelName));
        EXPECT_TRUE(sim::IsStoryModel(character.model));
    }
    EXPECT_EQ(StoryCharacterOf(0x705E61F2), nullptr) << "MP Male";
}

// The character is the one the player was when the menu last changed the model from a story
// character, as the game reports it; only a change to another model that follows one is watched.
TEST_F(RespawnTest, TheMenuRemembersTheStoryCharacterItChangedFrom) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> rows;  // applied in order; -1: the player was an add-on model before
        std::uint32_t remembered;
        bool watched;
    };
    const Case cases[] = {
        {"Michael to an add-on model", {FirstAddonRow}, Michael, true},
        {"then to another add-on model", {FirstAddonRow, SecondAddonRow}, Michael, true},
        {"via Franklin", {FirstAddonRow, FranklinRow, SecondAddonRow}, Franklin, true},
        {"Michael patched as Trevor", {RowOf("[PATCH] Story as Trevor"), FirstAddonRow}, Trevor, true},
        {"then back to a story character", {FirstAddonRow, FranklinRow}, Michael, false},
        {"to a freemode model", {6}, Michael, true},
        {"from an add-on model the menu did not set", {-1, FirstAddonRow}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::ResetWorld();
        world().onViolation = [](const std::string& what) { ADD_FAILURE() << what; };
        for (const char* name : {"a_m_y_addon_01", "a_m_y_addon_02"}) world().AddModel(name, 0);
        Respawn = RespawnWatch{};
        KnownStoryRecords = StoryRecords{};
        for (std::int32_t row : c.rows) {
            if (row < 0) {
                // Made another model by another mod, or by this plugin before it was reloaded.
                world().playerPed = world().CreatePed(sim::HashKey("a_m_y_addon_02"), 0, 0, 0, 0).handle;
            } else {
                Become(row);
            }
        }
        EXPECT_EQ(Respawn.character, c.remembered);
        EXPECT_EQ(Respawn.chosen.modelHash, c.watched ? SkinAt(c.rows.back()).modelHash : 0u);
        EXPECT_EQ(Respawn.chosen.name, c.watched ? SkinAt(c.rows.back()).name : "");
        EXPECT_FALSE(Respawn.asStory);
    }
}

// A model that never loads changes nothing: the model watched and the character stay.
TEST_F(RespawnTest, AFailedMenuChangeKeepsTheWatch) {
    Become(FirstAddonRow);
    world().models.at(sim::HashKey("a_m_y_addon_02")).framesToLoad = -1;
    Become(SecondAddonRow);
    EXPECT_EQ(world().feed.back().text, "~r~Failed: a_m_y_addon_02");
    EXPECT_EQ(Respawn.chosen.modelHash, Addon());
    EXPECT_EQ(Respawn.character, Michael);
}

// Both cost two natives a frame while the player plays or is down; each change asks first whether
// the player is still the model the menu set, and then what the new ped reports. The change before
// the respawn waits for Michael's model, which was released when the player left it; the one after
// it, out of any moment of the game's, finds the add-on model resident.
TEST_F(RespawnTest, ADeathOrArrestAsAnotherModelRespawnsAsTheStoryCharacter) {
    for (sim::PlayerState how : {sim::PlayerState::Wasted, sim::PlayerState::Busted}) {
        SCOPED_TRACE(how == sim::PlayerState::Wasted ? "wasted" : "busted");
        // Told at the first change to such a model since the script's start, and not again.
        const std::vector<std::string> told =
            how == sim::PlayerState::Wasted ? std::vector<std::string>{StoryNotice} : std::vector<std::string>{};
        world().feed.clear();
        Become(FirstAddonRow);
        const std::int32_t asAddon = world().playerPed;
        ClearCalls();
        Frame();
        EXPECT_EQ(Calls(), Watch);

        world().DownPlayer(how, 10);
        ClearCalls();
        Frame();
        const std::int32_t asStory = world().playerPed;
        std::vector<std::string> expected = Watch;
        Append(expected, ReportAsked(asAddon));
        // Michael back in the clothes he left in, the defaults; dead, no health to carry.
        Leaving toMichael;
        toMichael.wearsKept = true;
        toMichael.health = how == sim::PlayerState::Wasted ? 0 : 200;
        Append(expected, ModelChange(Michael, "Michael", 3, asAddon, asStory, toMichael));
        Append(expected, ReportAsked(asStory));
        EXPECT_EQ(Calls(), expected);
        EXPECT_EQ(world().PlayerModel(), Michael);
        EXPECT_EQ(world().playerState, how);

        int framesDown = 0;
        for (; world().playerState != sim::PlayerState::Playing && framesDown < 20; ++framesDown) {
            ClearCalls();
            Frame();
            EXPECT_EQ(Calls(), Watch);
        }
        EXPECT_EQ(framesDown, 7) << "the 10 frames of the screen, 3 of them spent loading Michael";

        ClearCalls();
        Frame();
        expected = Watch;
        Append(expected, ReportAsked(asStory));
        Append(expected, MomentsAsked());
        Leaving fromMichael;
        fromMichael.story = true;
        Append(expected, ModelChange(Addon(), "a_m_y_addon_01", 1, asStory, world().playerPed, fromMichael));
        Append(expected, ReportAsked(world().playerPed));
        EXPECT_EQ(Calls(), expected);
        EXPECT_EQ(world().PlayerModel(), Addon());
        ClearCalls();
        Frame();
        EXPECT_EQ(Calls(), Watch) << "watched again";
        std::vector<std::string> feed = {"Skin: ~y~a_m_y_addon_01"};
        Append(feed, told);
        Append(feed, {"Skin: ~y~Michael", "Skin: ~y~a_m_y_addon_01"});
        EXPECT_EQ(FeedTexts(), feed);
    }
    EXPECT_EQ(world().respawns, 2);
}

// A story character is respawned by the game as it is: not a native, in any frame.
TEST_F(RespawnTest, ADeathAsAStoryCharacterCostsNothing) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> rows;
    };
    const Case cases[] = {
        {"Michael from the start", {}},
        {"Franklin after an add-on model", {FirstAddonRow, FranklinRow}},
        {"Michael patched as Trevor", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::int32_t row : c.rows) Become(row);
        const std::int32_t ped = world().playerPed;
        world().DownPlayer(sim::PlayerState::Wasted, 10);
        ClearCalls();
        for (int frame = 0; frame < 12; ++frame) Frame();
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(world().playerState, sim::PlayerState::Playing);
        EXPECT_EQ(world().playerPed, ped);
    }
}

// The player stays the story character, and nothing is watched any more.
TEST_F(RespawnTest, AChosenModelThatNoLongerLoadsLeavesTheStoryCharacter) {
    Become(FirstAddonRow);
    world().models.at(Addon()).framesToLoad = -1;
    world().DownPlayer(sim::PlayerState::Wasted, 10);
    ASSERT_TRUE(StepUntil([&] { return world().playerState == sim::PlayerState::Playing; }, [&] { Frame(); },
                          RespawnFrames, "the respawn"));
    ClearCalls();
    Frame();
    const std::string h = Hex(Addon());
    std::vector<std::string> expected = Watch;
    Append(expected, ReportAsked(world().playerPed));
    Append(expected, MomentsAsked());
    Append(expected, ModelLoadCalls(h, ModelLoadChecks, false));
    Append(expected, {
                         "BEGIN_TEXT_COMMAND_THEFEED_POST(\"STRING\")",
                         "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(\"~r~Failed: a_m_y_addon_01\")",
                         "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)",
                         "SET_MODEL_AS_NO_LONGER_NEEDED(" + h + ")",
                     });
    Append(expected, MomentsAsked());  // whether a moment of the game's called the change off
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(world().PlayerModel(), Michael);
    ClearCalls();
    Frame();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(world().models.at(Addon()).releases, world().models.at(Addon()).requests);
}

// The watch changes the player's model and nothing else: a companion keeps following, the patch
// stays in the model's record, and the menu is as the player left it.
TEST_F(RespawnTest, ACompanionThePatchAndTheMenuAreLeftAlone) {
    Become(FirstAddonRow);
    ApplySkinEntry(SecondAddonRow, [] { return true; });  // a companion
    ApplySkinEntry(RowOf("[PATCH] Story as Trevor"), NoCompanion);
    const PedHandle companion = CompanionRegistry.at(sim::HashKey("a_m_y_addon_02"));
    const MenuState menu = {true, 9, 0, 12345, 1.5f};
    Menu = menu;
    world().DownPlayer(sim::PlayerState::Wasted, 10);
    ASSERT_TRUE(StepUntil([&] { return world().playerState == sim::PlayerState::Playing; }, [&] { Frame(); },
                          RespawnFrames, "the respawn"));
    Frame();
    ASSERT_EQ(world().PlayerModel(), Addon());
    EXPECT_EQ(world().feed.back().text, "Skin: ~y~a_m_y_addon_01");
    EXPECT_EQ(CompanionRegistry.size(), 1u);
    EXPECT_TRUE(world().IsGroupMember(*world().FindPed(companion), world().playerGroup));
    EXPECT_EQ(world().Player().ActiveHash(), Trevor);
    EXPECT_TRUE(Menu.menuOpen);
    EXPECT_EQ(Menu.selectedIndex, menu.selectedIndex);
    EXPECT_EQ(Menu.lastInputTick, menu.lastInputTick);
    EXPECT_EQ(Menu.aspectRatio, menu.aspectRatio);
}

// Michael's model may not load either; while the player is down it is asked for again.
TEST_F(RespawnTest, AStoryCharacterThatDoesNotLoadIsTriedAgain) {
    Become(FirstAddonRow);
    world().models.at(Michael).framesToLoad = -1;
    world().DownPlayer(sim::PlayerState::Wasted, 400);
    Frame();
    EXPECT_EQ(world().feed.back().text, "~r~Failed: Michael");
    EXPECT_EQ(world().PlayerModel(), Addon());
    world().models.at(Michael).framesToLoad = 0;
    Frame();
    EXPECT_EQ(world().feed.back().text, "Skin: ~y~Michael");
    EXPECT_EQ(world().PlayerModel(), Michael);
}

// The whole script, frame by frame, with the game's and the player's doings between frames.
class RespawnLoopTest : public RespawnTest {
protected:
    void SetUp() override {
        RespawnTest::SetUp();
        WriteAddonList(sim::AddonListText({"a_m_y_addon_01", "a_m_y_addon_02"}));
        LoadPlugin();
        RunFrames(1);
        ASSERT_EQ(SkinCount(), BuiltInRowCount + 2);
        Become(FirstAddonRow);
        ClearCalls();
    }
};

TEST_F(RespawnLoopTest, EveryWayToTheRespawn) {
    struct Case {
        const char* what;
        std::function<void(int frame)> between;
        std::vector<std::string> feed;
        const char* model;  // the player's at the end
        int respawns;
        bool watched;       // at the end
        const char* fault;  // null: none
    };
    auto down = [this] { world().DownPlayer(sim::PlayerState::Wasted, 10); };
    bool done = false;
    int respawnsBefore = 0;
    const Case cases[] = {
        {"an arrest, the menu opened as it comes",
         [&](int frame) {
             world().keys['G'] = world().keys['S'] = frame == 0;
             if (frame == 0) world().DownPlayer(sim::PlayerState::Busted, 10);
         },
         {"Skin: ~y~Michael", "Skin: ~y~a_m_y_addon_01"}, "a_m_y_addon_01", 1, true, nullptr},
        {"a death again while the chosen model streams in",
         [&](int frame) {
             if (frame == 0) world().models.at(Addon()).framesToLoad = 5, down();
             // The change back has begun and waits for the model.
             if (!done && world().respawns > respawnsBefore && world().models.at(Addon()).requested) done = true, down();
         },
         {"Skin: ~y~Michael", "Skin: ~y~a_m_y_addon_01", "Skin: ~y~Michael", "Skin: ~y~a_m_y_addon_01"}, "a_m_y_addon_01", 2, true,
         nullptr},
        {"Franklin from the menu while down",
         [&](int frame) {
             if (frame == 0) down();
             if (!done && Respawn.asStory) done = true, Become(FranklinRow);
         },
         {"Skin: ~y~Michael", "Skin: ~y~Franklin"}, "player_one", 1, false, nullptr},
        {"another add-on model from the menu while down: it waits for the respawn",
         [&](int frame) {
             if (frame == 0) down();
             if (!done && Respawn.asStory) done = true, Become(SecondAddonRow);
         },
         {"Skin: ~y~Michael", "Skin after the respawn: ~y~a_m_y_addon_02", "Skin: ~y~a_m_y_addon_02"}, "a_m_y_addon_02", 1, true,
         nullptr},
        {"an add-on model from the menu while down as Michael, who died as himself",
         [&](int frame) {
             if (frame == 0) Become(MichaelRow), down();
             if (frame == 2) Become(SecondAddonRow);
         },
         {"Skin: ~y~Michael", "Skin after the respawn: ~y~a_m_y_addon_02", "Skin: ~y~a_m_y_addon_02"}, "a_m_y_addon_02", 1, true,
         nullptr},
        {"the script started again while Michael streams in",
         [&](int frame) {
             if (frame == 0) down();
             if (frame == 1) sim::StopScript(), sim::StartScript();
         },
         {SkinMenuFeed(2), "Skin: ~y~Michael", "Skin: ~y~a_m_y_addon_01", StoryNotice}, "a_m_y_addon_01", 1, true,
         nullptr},
        {"the script started again while the chosen model streams in",
         [&](int frame) {
             if (frame == 0) world().models.at(Addon()).framesToLoad = 5, down();
             if (!done && world().respawns > respawnsBefore && world().models.at(Addon()).requested) {
                 done = true, sim::StopScript(), sim::StartScript();
             }
         },
         {"Skin: ~y~Michael", SkinMenuFeed(2), "Skin: ~y~a_m_y_addon_01", StoryNotice}, "a_m_y_addon_01", 1, true,
         nullptr},
        {"another add-on model from the menu as the player, patched as Michael, dies",
         [&](int frame) {
             if (frame == 0) Become(RowOf("[PATCH] Story as Michael")), down(), Become(SecondAddonRow);
         },
         {"~g~Spoofed active hash to: ~s~[PATCH] Story as Michael", "Skin: ~y~a_m_y_addon_02", "Skin: ~y~Michael", "Skin: ~y~a_m_y_addon_02"},
         "a_m_y_addon_02", 1, true, nullptr},
        // The game's own switch (the character wheel, a mission) makes the player another ped.
        {"switched to Franklin by the game, then a death: the game's own",
         [&](int frame) {
             if (frame == 0) world().StartSwitch(Franklin, 6);
             if (frame == 8) down();
         },
         {}, "player_one", 1, false, nullptr},
        {"switched to Franklin, then an add-on model from the menu and a death: Franklin for the respawn",
         [&](int frame) {
             if (frame == 0) world().StartSwitch(Franklin, 6);
             if (frame == 8) Become(SecondAddonRow), down();
         },
         {"Skin: ~y~a_m_y_addon_02", "Skin: ~y~Franklin", "Skin: ~y~a_m_y_addon_02"}, "a_m_y_addon_02", 1, true, nullptr},
        {"switched to Franklin as Michael respawns, before the chosen model is back",
         [&](int frame) {
             if (frame == 0) down();
             if (!done && world().respawns > respawnsBefore) done = true, world().StartSwitch(Franklin, 6);
         },
         {"Skin: ~y~Michael"}, "player_one", 1, false, nullptr},
        {"a cutscene as Michael respawns: the chosen model comes back after it",
         [&](int frame) {
             if (frame == 0) down();
             if (!done && world().respawns > respawnsBefore) done = true, world().StartCutscene(10);
         },
         {"Skin: ~y~Michael", "Skin: ~y~a_m_y_addon_01"}, "a_m_y_addon_01", 1, true, nullptr},
        {"a death as the add-on model patched as Trevor, which the watch knows it for",
         [&](int frame) {
             if (frame == 0) Become(RowOf("[PATCH] Story as Trevor")), down();
         },
         {"~g~Spoofed active hash to: ~s~[PATCH] Story as Trevor", "Skin: ~y~Michael", "Skin: ~y~a_m_y_addon_01"}, "a_m_y_addon_01", 1,
         true, nullptr},
        {"a death as a ped that reports no model: no sign of a switch",
         [&](int frame) {
             if (frame == 0) world().Player().nullModelRecord = true, down();
         },
         {"Skin: ~y~Michael", "Skin: ~y~a_m_y_addon_01"}, "a_m_y_addon_01", 1, true, nullptr},
        {"the plugin reloaded, which forgets",
         [&](int frame) {
             if (frame == 0) Respawn = RespawnWatch{}, down();
         },
         {}, "a_m_y_addon_01", 0, false, "stuck on the loading screen: respawned as a_m_y_addon_01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        done = false;
        const std::size_t feedBefore = world().feed.size();
        respawnsBefore = world().respawns;
        for (int frame = 0; frame < 40; ++frame) {
            c.between(frame);
            RunFrames(1);
        }
        const std::vector<std::string> feed = FeedTexts();
        EXPECT_EQ(std::vector<std::string>(feed.begin() + static_cast<std::ptrdiff_t>(feedBefore), feed.end()), c.feed);
        EXPECT_EQ(world().PlayerModel(), sim::HashKey(c.model));
        EXPECT_EQ(world().respawns - respawnsBefore, c.respawns);
        ClearCalls();
        RunFrames(3);
        EXPECT_EQ(CallsNamed("IS_PLAYER_PLAYING").size(), c.watched ? 3u : 0u);
        EXPECT_EQ(world().faults, c.fault ? std::vector<std::string>{c.fault} : std::vector<std::string>{});
        // The next case starts from the add-on model, changed to from Michael, and playing.
        world().faults.clear();
        world().playerState = sim::PlayerState::Playing;
        world().models.at(Addon()).framesToLoad = 0;
        Menu.menuOpen = false;
        Become(MichaelRow);
        Become(FirstAddonRow);
    }
}

}  // namespace
