/*
 * Drives the menu's input step, HandleMenuInput, against the simulated world. InputAt sets exactly
 * which keys are down and the tick, and SetMenu writes the Menu state that would otherwise come
 * from earlier steps. The tests cover selection and page movement with wrap-around, and two repeat
 * gates measured from lastInputTick in unsigned 32-bit arithmetic: the G+S chord needs more than
 * 400 ms, other keys at least 130 ms, also across the tick's wrap. They also cover the order in
 * which keys are polled and polling stopping at the first key down, the game controls held back
 * while the menu is open, and keys ignored unless the game's window is in front. Whole frames run
 * through LoadPlugin and RunFrames, and FrameOutline rebuilds from the world's logs what a frame
 * asked of the game, in order.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "actions/companions.h"
#include "catalogue/catalogue.h"
#include "menu/menu_input.h"
#include "menu/menu_keys.h"
#include "menu_test_support.h"
#include "model_change_calls.h"
#include "test_support.h"

namespace {

// The navigation keys in the order the input step tests them.
const std::vector<int> TableKeys = {VK_UP, VK_NUMPAD8, VK_DOWN, VK_NUMPAD2, VK_PRIOR,
                                    VK_NEXT, VK_RETURN, VK_NUMPAD5, VK_BACK};

class MenuInputTest : public GameTest {
protected:
    // One input step at the given tick with exactly these keys down.
    void InputAt(std::uint32_t tick, const std::vector<int>& keys) {
        // Every key is released first, so keys set by an earlier step do not stay down.
        std::fill(std::begin(world().keys), std::end(world().keys), false);
        for (int key : keys) world().keys[key] = true;
        world().tick = tick;
        HandleMenuInput();
    }
    // As the chord leaves it, on the screen that it asked the game for.
    void SetMenu(bool open, std::int32_t selected, std::int32_t page, std::uint32_t lastInput) {
        Menu.menuOpen = open;
        Menu.selectedIndex = selected;
        Menu.pageIndex = page;
        Menu.lastInputTick = lastInput;
        Menu.aspectRatio = world().AspectRatio();
    }
    void ForgetOutput() {
        world().sounds.clear();
        world().feed.clear();
        // The poll counters are reset too, so TableKeyPolls counts only the steps that follow.
        std::fill(std::begin(world().keyPolls), std::end(world().keyPolls), 0);
    }
    int TableKeyPolls() {
        int polls = 0;
        for (int key : TableKeys) polls += world().keyPolls[key];
        return polls;
    }
};

TEST_F(MenuInputTest, EachKeyMovesTheSelectionAndPageWithWrapAround) {
    struct Case {
        const char* what;
        int key;
        int count;
        std::int32_t selected, page;
        std::int32_t endSelected, endPage;
        bool endOpen;
        std::vector<std::string> sounds;
    };
    const std::vector<std::string> nav = {"NAV_UP_DOWN"};
    // Wrapping and paging use 14 rows a page. Up on entry 0 of 30 goes to 29, on page 29 / 14 = 2.
    // Page Up on page 0 goes to the last page's first entry, 28. Page Up past the end goes from 70
    // on page 5 to 56, the first entry of page 4. The page keys play no sound.
    const Case cases[] = {
        {"Up steps back", VK_UP, 30, 5, 0, 4, 0, true, nav},
        {"Up crosses to the page before", VK_UP, 30, 14, 1, 13, 0, true, nav},
        {"Up on entry 0 wraps to the last entry", VK_UP, 30, 0, 0, 29, 2, true, nav},
        {"Numpad 8 acts as Up", VK_NUMPAD8, 30, 0, 0, 29, 2, true, nav},
        {"Down crosses to the next page", VK_DOWN, 30, 13, 0, 14, 1, true, nav},
        {"Down on the last entry wraps to entry 0", VK_DOWN, 30, 29, 2, 0, 0, true, nav},
        {"Numpad 2 acts as Down", VK_NUMPAD2, 30, 29, 2, 0, 0, true, nav},
        {"Up with a single entry stays on it", VK_UP, 1, 0, 0, 0, 0, true, nav},
        {"Down with a single entry stays on it", VK_DOWN, 1, 0, 0, 0, 0, true, nav},
        {"Page Up on page 0 shows the last page", VK_PRIOR, 30, 0, 0, 28, 2, true, {}},
        {"Page Up from inside page 1", VK_PRIOR, 30, 20, 1, 0, 0, true, {}},
        {"Page Down on the last page shows page 0", VK_NEXT, 30, 29, 2, 0, 0, true, {}},
        {"Page Down from entry 20", VK_NEXT, 30, 20, 1, 28, 2, true, {}},
        {"Page Down with exactly one page", VK_NEXT, 14, 5, 0, 0, 0, true, {}},
        {"Page Down onto a last page of one entry", VK_NEXT, 15, 3, 0, 14, 1, true, {}},
        {"Backspace closes and keeps the place", VK_BACK, 30, 20, 1, 20, 1, false, {"BACK"}},
        // A rebuild that shortened the catalogue can leave the selection past its end.
        {"Down past the end returns to entry 0", VK_DOWN, 8, 20, 1, 0, 0, true, nav},
        {"Up past the end steps back by one", VK_UP, 8, 20, 1, 19, 1, true, nav},
        {"Page Down past the last page returns to page 0", VK_NEXT, 8, 70, 5, 0, 0, true, {}},
        {"Page Up past the last page steps back by one", VK_PRIOR, 8, 70, 5, 56, 4, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillCatalogue(c.count);
        SetMenu(true, c.selected, c.page, 0);
        ForgetOutput();
        InputAt(100000, {c.key});
        EXPECT_EQ(Menu.selectedIndex, c.endSelected);
        EXPECT_EQ(Menu.pageIndex, c.endPage);
        EXPECT_EQ(Menu.menuOpen, c.endOpen);
        EXPECT_EQ(SoundNames(), c.sounds);
        // Every key that acts records the tick of its step, including Backspace, which closes the
        // menu.
        EXPECT_EQ(Menu.lastInputTick, 100000u);
    }
}

TEST_F(MenuInputTest, ChordNeedsMoreThan400MsAndOtherKeysAtLeast130) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        bool open;
        std::uint32_t lastInput, now;
        bool endOpen;
        std::int32_t endSelected;
        std::uint32_t endLastInput;
    };
    // Gaps are now minus lastInput in unsigned arithmetic: 0 - 0xFFFFFE70 is 0x190 (400, shut) and
    // 1 - 0xFFFFFE70 is 401 (open). For Down, 65 - 0xFFFFFFC0 is 129 and 66 gives 130. 0x10 -
    // 0xFFFFFC00 is 1040. An opening resets the selection to 0, a closing keeps 5, and a shut gate
    // leaves lastInputTick alone.
    const Case cases[] = {
        {"chord 400 ms after the last input", {'G', 'S'}, false, 1000, 1400, false, 5, 1000},
        {"chord 401 ms after the last input opens on entry 0", {'G', 'S'}, false, 1000, 1401, true, 0, 1401},
        {"chord 401 ms after closes and keeps the selection", {'G', 'S'}, true, 1000, 1401, false, 5, 1401},
        {"chord across the tick wrap, 400 ms", {'G', 'S'}, false, 0xFFFFFE70u, 0, false, 5, 0xFFFFFE70u},
        {"chord across the tick wrap, 401 ms", {'G', 'S'}, false, 0xFFFFFE70u, 1, true, 0, 1},
        {"G alone", {'G'}, false, 0, 100000, false, 5, 0},
        {"S alone", {'S'}, false, 0, 100000, false, 5, 0},
        {"Down 129 ms after the last input", {VK_DOWN}, true, 1000, 1129, true, 5, 1000},
        {"Down 130 ms after the last input", {VK_DOWN}, true, 1000, 1130, true, 6, 1130},
        {"Down across the tick wrap, 129 ms", {VK_DOWN}, true, 0xFFFFFFC0u, 65, true, 5, 0xFFFFFFC0u},
        {"Down across the tick wrap, 130 ms", {VK_DOWN}, true, 0xFFFFFFC0u, 66, true, 6, 66},
        // Where the last input plus the gap wraps and the tick has not, or the tick has and that sum
        // has not: a gate that adds instead of subtracting opens at once, or not for 49 days.
        {"chord 16 ms after an input just before the wrap", {'G', 'S'}, false, 0xFFFFFF00u, 0xFFFFFF10u, false, 5, 0xFFFFFF00u},
        {"chord after the wrap, 1040 ms after the last input", {'G', 'S'}, false, 0xFFFFFC00u, 0x10, true, 0, 0x10},
        {"Down 16 ms after an input just before the wrap", {VK_DOWN}, true, 0xFFFFFFC0u, 0xFFFFFFD0u, true, 5, 0xFFFFFFC0u},
        {"Down after the wrap, 528 ms after the last input", {VK_DOWN}, true, 0xFFFFFE00u, 0x10, true, 6, 0x10},
        {"a held-back chord lets Down act", {'G', 'S', VK_DOWN}, true, 1000, 1200, true, 6, 1200},
    };
    FillCatalogue(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMenu(c.open, 5, 0, c.lastInput);
        InputAt(c.now, c.keys);
        EXPECT_EQ(Menu.menuOpen, c.endOpen);
        EXPECT_EQ(Menu.selectedIndex, c.endSelected);
        EXPECT_EQ(Menu.lastInputTick, c.endLastInput);
    }
}

TEST_F(MenuInputTest, HeldChordAfterLoadOpensAtOnceThenTogglesEveryTimeMoreThan400MsHavePassed) {
    // Each frame advances the tick by 100 ms, and G and S are held from the load onward.
    world().msPerFrame = 100;
    world().keys['G'] = true;
    world().keys['S'] = true;
    LoadPlugin();
    std::string openByFrame;
    for (int frame = 0; frame < 11; ++frame) {
        RunFrames(1);
        openByFrame += Menu.menuOpen ? 'o' : '-';
    }
    // 400 ms after a toggle is not yet enough; 500 ms is.
    EXPECT_EQ(openByFrame, "ooooo-----o");
    // One SELECT for each opening and one BACK for the closing.
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"SELECT", "BACK", "SELECT"}));
}

TEST_F(MenuInputTest, NavigationKeyHoldsTheChordBack) {
    FillCatalogue(30);
    SetMenu(true, 0, 0, 0);
    // Down's tick also shuts the chord's gate: 400 ms later is not enough, 401 is.
    InputAt(2000, {VK_DOWN});
    ASSERT_EQ(Menu.lastInputTick, 2000u);
    InputAt(2400, {'G', 'S'});
    EXPECT_TRUE(Menu.menuOpen);
    InputAt(2401, {'G', 'S'});
    EXPECT_FALSE(Menu.menuOpen);
}

TEST_F(MenuInputTest, OpeningFrameDoesNothingElse) {
    FillCatalogue(30);
    SetMenu(false, 7, 0, 0);
    // Everything else held in the opening step is ignored. The selection moves to 0, only SELECT
    // plays, no table key is polled, and nothing is posted to the feed.
    InputAt(100000, {'G', 'S', VK_DOWN, VK_RETURN, VK_BACK});
    EXPECT_TRUE(Menu.menuOpen);
    EXPECT_EQ(Menu.selectedIndex, 0);
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"SELECT"});
    EXPECT_EQ(TableKeyPolls(), 0);
    EXPECT_TRUE(FeedTexts().empty());
}

TEST_F(MenuInputTest, ClosedMenuPollsOnlyTheChord) {
    FillCatalogue(30);
    std::vector<int> held = TableKeys;
    held.push_back(VK_SHIFT);
    // The steps come at 100000, 100200 and 100400, with every table key and Shift held but not G.
    // Each step polls G once, finds it up, and goes no further.
    for (std::uint32_t tick = 100000; tick < 100600; tick += 200) InputAt(tick, held);
    EXPECT_EQ(TableKeyPolls(), 0);
    EXPECT_EQ(world().keyPolls[VK_SHIFT], 0);
    EXPECT_EQ(world().keyPolls['G'], 3);
    EXPECT_EQ(world().keyPolls['S'], 0);  // S is asked only once G is down

    // S is polled only once G is down. G alone still leaves the menu closed and calls no native.
    InputAt(100600, {'G'});
    EXPECT_EQ(world().keyPolls['S'], 1);
    EXPECT_FALSE(Menu.menuOpen);
    EXPECT_TRUE(SoundNames().empty());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MenuInputTest, FirstKeyDownInTableOrderWinsAndLaterKeysAreNotPolled) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        int acting;
        std::int32_t endSelected, endPage;
        bool endOpen;
        std::vector<std::string> sounds;
        std::size_t feedPosts;
    };
    const std::vector<std::string> nav = {"NAV_UP_DOWN"};
    const std::vector<std::string> select = {"SELECT"};
    const Case cases[] = {
        {"Up over Down", {VK_UP, VK_DOWN}, VK_UP, 4, 0, true, nav, 0},
        {"Numpad 8 over Down", {VK_NUMPAD8, VK_DOWN}, VK_NUMPAD8, 4, 0, true, nav, 0},
        {"Down over the page keys", {VK_DOWN, VK_PRIOR, VK_NEXT}, VK_DOWN, 6, 0, true, nav, 0},
        {"Page Up over Page Down", {VK_PRIOR, VK_NEXT}, VK_PRIOR, 28, 2, true, {}, 0},
        {"Page Down over Enter", {VK_NEXT, VK_RETURN}, VK_NEXT, 14, 1, true, {}, 0},
        {"Enter over Backspace, menu stays open", {VK_RETURN, VK_BACK}, VK_RETURN, 5, 0, true, select, 1},
        {"Numpad 5 over Backspace", {VK_NUMPAD5, VK_BACK}, VK_NUMPAD5, 5, 0, true, select, 1},
        {"every key at once", TableKeys, VK_UP, 4, 0, true, nav, 0},
    };
    FillCatalogue(30);
    // A patch entry applies within the call, so Enter needs no model streaming.
    SkinCatalogue[5].isPatch = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMenu(true, 5, 0, 0);
        ForgetOutput();
        InputAt(100000, c.keys);
        EXPECT_EQ(Menu.selectedIndex, c.endSelected);
        EXPECT_EQ(Menu.pageIndex, c.endPage);
        EXPECT_EQ(Menu.menuOpen, c.endOpen);
        EXPECT_EQ(SoundNames(), c.sounds);
        EXPECT_EQ(world().feed.size(), c.feedPosts);
        // The acting key's position in TableKeys: every key up to and including it is polled once,
        // and every later key not at all.
        const auto acting = std::find(TableKeys.begin(), TableKeys.end(), c.acting) - TableKeys.begin();
        for (std::size_t i = 0; i < TableKeys.size(); ++i) {
            EXPECT_EQ(world().keyPolls[TableKeys[i]], static_cast<std::ptrdiff_t>(i) <= acting ? 1 : 0)
                << "virtual key 0x" << std::hex << TableKeys[i];
        }
    }
}

TEST_F(MenuInputTest, ReopeningAfterBackspaceStartsOnTheFirstEntry) {
    FillCatalogue(30);
    SetMenu(true, 20, 1, 0);
    // Backspace records the tick, so reopening must come more than 400 ms later, here at 401.
    InputAt(100000, {VK_BACK});
    EXPECT_FALSE(Menu.menuOpen);
    EXPECT_EQ(Menu.selectedIndex, 20);
    InputAt(100401, {'G', 'S'});
    EXPECT_TRUE(Menu.menuOpen);
    EXPECT_EQ(Menu.selectedIndex, 0);
    EXPECT_EQ(Menu.pageIndex, 0);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"BACK", "SELECT"}));
}

TEST_F(MenuInputTest, HeldEnterAppliesAgainInTheFrameAfterALongModelWait) {
    AddBuiltInEntries();
    // The model takes ten frames to load, so applying Enter waits inside the input step itself.
    world().models[sim::HashKey("mp_m_freemode_01")].framesToLoad = 10;
    SetMenu(true, 6, 0, 0);  // "MP Male"
    InputAt(100000, {VK_RETURN});
    // The tick advances 160 ms over the ten frames, yet lastInputTick keeps the step's starting
    // tick, 100000.
    ASSERT_EQ(world().tick, 100160u);  // ten frames of waiting
    EXPECT_EQ(Menu.lastInputTick, 100000u);

    // After one more frame the tick is 100176, 176 ms after that starting tick, which is past the
    // 130 ms gate. So Enter, still held, applies again.
    world().EndFrame();  // the loop's own wait after the apply
    HandleMenuInput();
    EXPECT_EQ(FeedTexts(), (std::vector<std::string>{"Skin: ~y~MP Male", StoryNotice, "Skin: ~y~MP Male"}));
    EXPECT_EQ(Menu.lastInputTick, 100176u);
}

// The game reads the menu's keys too; each row of the key table holds back exactly the game's
// controls on its key, so Shift (sprint) and S (moving back) stay the game's.
TEST(MenuKeyTable, EachRowHoldsBackTheGamesControlsOnItsKey) {
    std::vector<MenuKey> rows = {ToggleKey};
    rows.insert(rows.end(), std::begin(MenuKeys), std::end(MenuKeys));
    for (const MenuKey& row : rows) {
        // The control list of the row is copied and sorted, because its order is not the order
        // GameControlsOnKey returns.
        std::vector<std::int32_t> held(row.controls.begin(), row.controls.end());
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, GameControlsOnKey(row.key)) << "virtual key 0x" << std::hex << row.key;
    }
}

// What one pass of the script loop asked of the game, in order: each key poll ("poll Up"), each
// sound ("sound BACK"), the drawing as one "draw", and every other native as its call.
std::vector<std::string> FrameOutline() {
    // A poll of a key outside this map makes at() throw, ending the test.
    static const std::map<int, std::string> keyNames = {
        {'G', "G"},           {'S', "S"},         {VK_UP, "Up"},         {VK_NUMPAD8, "Numpad8"},
        {VK_DOWN, "Down"},    {VK_NUMPAD2, "Numpad2"}, {VK_PRIOR, "PageUp"}, {VK_NEXT, "PageDown"},
        {VK_RETURN, "Enter"}, {VK_NUMPAD5, "Numpad5"}, {VK_BACK, "Backspace"}, {VK_SHIFT, "Shift"},
    };
    const sim::World& w = sim::TheWorld();
    std::vector<std::string> outline;
    std::size_t poll = 0;
    // i runs one past the last call, so polls made after the final native still get emitted.
    for (std::size_t i = 0; i <= w.calls.size(); ++i) {
        // nativesBefore counts the natives called before the poll, which places each poll between
        // the right calls.
        for (; poll < w.keyPollLog.size() && w.keyPollLog[poll].nativesBefore == i; ++poll) {
            outline.push_back("poll " + keyNames.at(w.keyPollLog[poll].key));
        }
        if (i == w.calls.size()) break;
        const sim::NativeCall& call = w.calls[i];
        // A call counts as drawing if its name starts with DRAW_ or contains TEXT, which includes
        // the SET_TEXT_ calls. A run of drawing calls collapses to a single "draw", and sounds are
        // checked first.
        const bool drawing = std::strncmp(call.name, "DRAW_", 5) == 0 || std::strstr(call.name, "TEXT") != nullptr;
        if (std::strcmp(call.name, "PLAY_SOUND_FRONTEND") == 0) {
            outline.push_back("sound " + call.texts[0]);
        } else if (!drawing) {
            outline.push_back(sim::Describe(call));
        } else if (outline.empty() || outline.back() != "draw") {
            outline.push_back("draw");
        }
    }
    return outline;
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// An open menu, or one the chord opens, asks whether one of the game's moments runs; then it holds
// the game's controls on its keys back in every frame, before it polls the table's keys, also when
// no key is down or the repeat gate is shut, and in the frames in which Backspace or the chord
// close it; a closed one calls no native. The window in front is asked about only once a polled
// key is down.
TEST_F(MenuInputTest, AnOpenFrameHoldsTheGamesControlsThenPollsThenDraws) {
    std::vector<std::string> holds;
    // There are 27 controls, in the exact order the frame outline must show them.
    // NoControlOfTheOpenMenuActsThroughALoadWait expects the same count per frame.
    for (int control : {47, 58, 113, 183, 27, 172, 188, 111, 127, 173, 187, 10, 208, 11, 207, 18, 176, 191, 201, 215,
                        110, 112, 126, 128, 177, 194, 202}) {
        holds.push_back("DISABLE_CONTROL_ACTION(0, " + std::to_string(control) + ", 1)");
    }
    const std::vector<std::string> moments = MomentsAsked();
    const std::vector<std::string> tablePolls = {"poll Up",       "poll Numpad8", "poll Down",
                                                 "poll Numpad2",  "poll PageUp",  "poll PageDown",
                                                 "poll Enter",    "poll Numpad5", "poll Backspace"};
    struct Case {
        const char* what;
        bool open;
        std::vector<int> keys;
        std::uint32_t sinceLastInput;
        std::vector<std::string> outline;
        bool asksWindow;
    };
    // Within the repeat gate, the table keys are not polled at all. A closing frame draws nothing.
    // The chord's own frames poll no table key. asksWindow is true only when a polled key was
    // down.
    const Case cases[] = {
        {"closed, no key", false, {}, 1000, {"poll G"}, false},
        {"open, no key", true, {}, 1000, Concat({{"poll G"}, moments, holds, tablePolls, {"draw"}}), false},
        {"the chord opens it", false, {'G', 'S'}, 1000,
         Concat({{"poll G", "poll S"}, moments, {"GET_ASPECT_RATIO(0)", "sound SELECT"}, holds, {"draw"}}), true},
        {"Down within the repeat gate", true, {VK_DOWN}, 100, Concat({{"poll G"}, moments, holds, {"draw"}}), false},
        {"Backspace closes it", true, {VK_BACK}, 1000, Concat({{"poll G"}, moments, holds, tablePolls, {"sound BACK"}}), true},
        {"the chord closes it", true, {'G', 'S'}, 1000, Concat({{"poll G", "poll S"}, moments, {"sound BACK"}, holds}), true},
        {"the chord held back by its gate", false, {'G', 'S'}, 400, {"poll G", "poll S"}, true},
        {"G alone", false, {'G'}, 1000, {"poll G", "poll S"}, true},
    };
    LoadPlugin();
    // The first frame builds the catalogue, so the cases that follow run on built-in entries.
    RunFrames(1);  // the catalogue build
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::fill(std::begin(world().keys), std::end(world().keys), false);
        for (int key : c.keys) world().keys[key] = true;
        // The last input is placed sinceLastInput before the current tick, so 100 shuts the 130 ms
        // gate and 400 shuts the chord's.
        SetMenu(c.open, 0, 0, world().tick - c.sinceLastInput);
        ClearCalls();
        world().keyPollLog.clear();
        world().focusQueries = 0;
        RunFrames(1);
        EXPECT_EQ(FrameOutline(), c.outline);
        EXPECT_EQ(world().focusQueries > 0, c.asksWindow);
    }
}

// GetAsyncKeyState reads the whole desktop: with another program in front, or none, no key acts.
TEST_F(MenuInputTest, KeysCountOnlyWhileTheGamesWindowIsInFront) {
    struct Outcome {
        bool open;
        std::int32_t selected;
        std::vector<std::string> sounds, feed;
        std::size_t companions;  // spawned by the key
        // The whole outcome is flattened into one string, so a mismatch prints every part side by
        // side.
        std::string Text() const {
            std::string text = std::string(open ? "open" : "closed") + " on " + std::to_string(selected) + ", sounds";
            for (const std::string& sound : sounds) text += " " + sound;
            for (const std::string& post : feed) text += ", feed \"" + post + "\"";
            return text + ", " + std::to_string(companions) + " companions";
        }
    };
    struct Case {
        const char* what;
        bool open;
        std::int32_t selected;
        std::vector<int> keys;
        Outcome inFront;
    };
    const Case cases[] = {
        {"the chord", false, 5, {'G', 'S'}, {true, 0, {"SELECT"}, {}, 0}},
        {"Down", true, 5, {VK_DOWN}, {true, 6, {"NAV_UP_DOWN"}, {}, 0}},
        {"Enter on a patch", true, 0, {VK_RETURN}, {true, 0, {"SELECT"}, {"~g~Spoofed active hash to: ~s~[PATCH] Story as Michael"}, 0}},
        {"Shift+Enter on a model", true, 3, {VK_SHIFT, VK_RETURN}, {true, 3, {"SELECT"}, {"~g~Spawned: ~s~Michael"}, 1}},
        {"Backspace", true, 5, {VK_BACK}, {false, 5, {"BACK"}, {}, 0}},
    };
    AddBuiltInEntries();
    // The game last, so its companion is the only one.
    for (sim::Foreground front : {sim::Foreground::OtherProgram, sim::Foreground::Nothing, sim::Foreground::Game}) {
        world().foreground = front;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (front == sim::Foreground::Game ? ", the game in front" : ", not in front"));
            SetMenu(c.open, c.selected, 0, 0);
            ForgetOutput();
            const std::size_t companions = CompanionRegistry.size();
            InputAt(100000, c.keys);
            const Outcome found = {Menu.menuOpen, Menu.selectedIndex, SoundNames(), FeedTexts(),
                                   CompanionRegistry.size() - companions};
            // With the game not in front, nothing may change and nothing may be emitted: no sound,
            // no feed post, no companion.
            const Outcome untouched = {c.open, c.selected, {}, {}, 0};
            EXPECT_EQ(found.Text(), (front == sim::Foreground::Game ? c.inFront : untouched).Text());
        }
    }
}

// While the menu is open its controls are held in every frame, the frames of a model's load wait
// too: neither Enter held on from the frame that applied nor a key pressed and held during the
// wait reaches the game (Numpad 5, held, would pitch an aircraft down; Up bring out the phone).
TEST_F(MenuInputTest, NoControlOfTheOpenMenuActsThroughALoadWait) {
    const int keys[] = {VK_RETURN, VK_NUMPAD5, VK_UP, VK_PRIOR, 'G'};
    world().models[sim::HashKey("mp_m_freemode_01")].framesToLoad = 10;
    LoadPlugin();
    RunFrames(1);
    for (int key : keys) {
        SCOPED_TRACE(key);
        // Selection 6 is a model entry, so applying it has to wait for the load.
        SetMenu(true, 6, 0, 0);  // "MP Male"
        world().gameEvents.clear();
        world().feed.clear();
        world().keys[VK_RETURN] = true;
        int frames = 0;
        ASSERT_TRUE(StepUntil([&] { return !FeedTexts().empty(); },
                              [&] {
                                  RunFrames(1);
                                  ++frames;
                                  // Enter stays held only in the case that tests Enter. Otherwise
                                  // it is released after the applying frame, and the key under
                                  // test goes down at frame 3, in the middle of the wait.
                                  world().keys[VK_RETURN] = key == VK_RETURN;
                                  if (frames == 3) world().keys[key] = true;
                                  // All 27 controls must be held in every frame of the wait, not
                                  // only in the frame that applied.
                                  EXPECT_EQ(world().controlsHeldLastFrame, 27) << "frame " << frames;
                              },
                              20, "the model change"));
        EXPECT_EQ(frames, 11) << "the apply's frame and ten of waiting";
        world().keys[key] = false;
        RunFrames(1);
        std::vector<std::string> events;
        for (const sim::GameEvent& e : world().gameEvents) events.push_back(e.what);
        // No game event was recorded, so no held key reached the game's own controls.
        EXPECT_EQ(events, std::vector<std::string>{});
        EXPECT_EQ(FeedTexts().front(), "Skin: ~y~MP Male");
    }
}

TEST_F(MenuInputTest, EmptyCatalogueLeavesOnlyTheChordAlive) {
    SkinCatalogue.clear();
    InputAt(100000, {'G', 'S'});
    ASSERT_TRUE(Menu.menuOpen);
    // With an empty catalogue, the table keys are not even polled and lastInputTick stays at the
    // chord's tick. The chord at 100401 can therefore close the menu.
    InputAt(100200, TableKeys);
    EXPECT_TRUE(Menu.menuOpen);
    EXPECT_EQ(Menu.lastInputTick, 100000u);
    EXPECT_EQ(TableKeyPolls(), 0);
    InputAt(100401, {'G', 'S'});
    EXPECT_FALSE(Menu.menuOpen);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"SELECT", "BACK"}));
}

}  // namespace
