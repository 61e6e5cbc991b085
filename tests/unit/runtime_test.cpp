/*
 * Tests for the plugin's runtime layer, run against the simulated game and read back from its call
 * log, feed and counters. The library entry may only hand the script over on process attach and
 * take the same module back on detach, with no native calls. The script loop's first slice must
 * build the catalogue before it polls input, and each frame must end in exactly one wait. Native
 * wrappers are checked for how they lay out arguments and read results, and the simulated game's
 * own misuse checks are checked so the other tests can rely on its log.
 */
#include <algorithm>
#include <functional>

#include "actions/companions.h"
#include "catalogue/catalogue.h"
#include "menu/menu_input.h"
#include "plugin.h"
#include "runtime/natives.h"
#include "test_support.h"

namespace {

class RuntimeTest : public GameTest {};

// One frame is enough: the build happens in the first slice, so the feed already holds the count
// of 8 rows and exactly one wait has been made.
TEST_F(RuntimeTest, LoadBuildsTheCatalogueAndPostsTheCount) {
    LoadPlugin();
    RunFrames(1);
    EXPECT_EQ(FeedTexts(), std::vector<std::string>{"Skin menu: ~g~8 ~s~skins/patches"});
    ASSERT_EQ(SkinCount(), 8);
    EXPECT_EQ(world().waits, 1);
}

// --- Library entry --------------------------------------------------------------------------

HINSTANCE__* const OtherModule = reinterpret_cast<HINSTANCE__*>(0x7FF612340000ull);

// The reasons are passed to DllMain in order; registered and unregistered list the module handles
// the world must have seen at each register and unregister call.
struct EntryCase {
    const char* name;
    std::vector<DWORD> reasons;
    std::vector<HINSTANCE__*> registered;
    std::vector<HINSTANCE__*> unregistered;
};

// Google Test prints a parameter with PrintTo in failure messages, so a failing case shows its
// name rather than the struct's bytes.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class EntryTest : public GameTest, public ::testing::WithParamInterface<EntryCase> {};

// Every reason must return TRUE, including the thread reasons, which must neither register nor
// unregister anything.
TEST_P(EntryTest, RegistersOnlyOnProcessAttachAndUnregistersTheSameModule) {
    const EntryCase& c = GetParam();
    for (DWORD reason : c.reasons) EXPECT_EQ(DllMain(OtherModule, reason, nullptr), TRUE) << "reason " << reason;

    EXPECT_EQ(world().registerCalls, c.registered);
    EXPECT_EQ(world().unregisterCalls, c.unregistered);
    // The registered script is only checked while the registration still stands, that is, when no
    // detach followed.
    if (!c.registered.empty() && c.unregistered.empty()) {
        EXPECT_EQ(world().registeredScript, &ScriptMain);
    }
    // The entry only hands the script over; the build waits for the script's first slice.
    EXPECT_TRUE(world().calls.empty());
    EXPECT_TRUE(world().feed.empty());
    EXPECT_EQ(SkinCount(), 0);
    EXPECT_EQ(world().waits, 0);
}

// The lambda makes each case's name the test name, so a failure reads as
// Reason/EntryTest.ProcessAttach and not by index.
INSTANTIATE_TEST_SUITE_P(
    Reason, EntryTest,
    ::testing::Values(EntryCase{"ThreadAttach", {DLL_THREAD_ATTACH}, {}, {}},
                      EntryCase{"ThreadDetach", {DLL_THREAD_DETACH}, {}, {}},
                      EntryCase{"ProcessAttach", {DLL_PROCESS_ATTACH}, {OtherModule}, {}},
                      EntryCase{"ThreadsBetweenAttachAndDetach",
                                {DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH},
                                {OtherModule},
                                {OtherModule}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// --- Script loop ----------------------------------------------------------------------------

std::size_t IndexOfCall(const std::vector<std::string>& calls, const std::string& call) {
    // Gives the index of the first matching call, or calls.size() when there is none; the
    // ASSERT_LT checks below rely on that to reject a missing call.
    return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
}

TEST_F(RuntimeTest, FirstSliceBuildsBeforeInputAndEveryPassEndsInAWait) {
    // The chord is held from the start: had input come before the build, its sound would
    // precede the count notification and the opened menu would find an empty catalogue.
    world().keys['G'] = true;
    world().keys['S'] = true;
    LoadPlugin();
    RunFrames(1);

    // The ticker's end must come before the menu's select sound: a sound logged first would mean
    // input ran against a catalogue not yet built.
    const std::vector<std::string> calls = Calls();
    const std::size_t posted = IndexOfCall(calls, "END_TEXT_COMMAND_THEFEED_POST_TICKER(0, 1)");
    const std::size_t sound = IndexOfCall(calls, "PLAY_SOUND_FRONTEND(-1, \"SELECT\", \"HUD_FRONTEND_DEFAULT_SOUNDSET\", 0)");
    ASSERT_LT(posted, calls.size());
    ASSERT_LT(sound, calls.size());
    EXPECT_LT(posted, sound);
    EXPECT_EQ(SkinCount(), 8);
    // Opening the menu and drawing it happen in the same frame, so the draw log of this first
    // frame is not empty.
    EXPECT_FALSE(world().drawsLastFrame.empty()) << "a menu opened in a frame is drawn in that frame";
    EXPECT_EQ(world().waits, 1);

    world().keys['G'] = false;
    world().keys['S'] = false;
    RunFrames(20);
    // 21 waits after 21 frames means one wait per frame, and the world's nonZeroWaits counter must
    // stay at zero.
    EXPECT_EQ(world().waits, 21);
    EXPECT_EQ(world().nonZeroWaits, 0);
    EXPECT_TRUE(sim::ScriptRunning());
}

TEST_F(RuntimeTest, InputIsPolledEveryFrameAndOnlyAnOpenMenuIsDrawn) {
    LoadPlugin();
    // keyDown holds the key codes pressed for one frame: they are set before RunFrames and
    // released after it, so a chord lasts exactly one frame.
    struct Frame {
        const char* keyDown;  // held during this frame only
        bool drawn;
    };
    const Frame frames[] = {
        {nullptr, false}, {nullptr, false}, {nullptr, false},
        {"GS", true},  // opened: drawn at once
        {nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true},
        {nullptr, true}, {nullptr, true}, {nullptr, true}, {nullptr, true},
        {"\x08", false},  // Backspace closes: not drawn in the same frame
        {nullptr, false},
    };
    int index = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(index));
        // The cast keeps a char above 127 from turning into a negative index into the key table.
        for (const char* k = f.keyDown; k != nullptr && *k != '\0'; ++k) world().keys[static_cast<unsigned char>(*k)] = true;
        RunFrames(1);
        for (const char* k = f.keyDown; k != nullptr && *k != '\0'; ++k) world().keys[static_cast<unsigned char>(*k)] = false;
        ++index;
        EXPECT_EQ(!world().drawsLastFrame.empty(), f.drawn);
        // G is polled once in every frame, whether or not the menu is open, so the poll count
        // always equals the frames run.
        EXPECT_EQ(world().keyPolls['G'], index);
    }
}

// A second StartScript without a stop must rebuild the catalogue from empty, giving 8 rows rather
// than 16, and post the same count again, while the menu state and the companion registry carry
// over unchanged.
TEST_F(RuntimeTest, ASecondStartRebuildsFromEmptyAndKeepsMenuAndCompanions) {
    LoadPlugin();
    RunFrames(1);
    const std::vector<std::string> first = FeedTexts();

    // Its fields are read back below as menuOpen, selectedIndex, pageIndex and lastInputTick.
    Menu = MenuState{true, 5, 0, 4242};
    const std::uint32_t franklin = sim::HashKey("player_one");
    const PedHandle companion = world().CreatePed(franklin, 0, 0, 0, 0).handle;
    CompanionRegistry[franklin] = companion;
    sim::StartScript();
    RunFrames(1);

    EXPECT_EQ(SkinCount(), 8);
    EXPECT_EQ(FeedTexts(), (std::vector<std::string>{first[0], first[0]}));
    EXPECT_TRUE(Menu.menuOpen);
    EXPECT_EQ(Menu.selectedIndex, 5);
    EXPECT_EQ(Menu.pageIndex, 0);
    EXPECT_EQ(Menu.lastInputTick, 4242u);
    ASSERT_EQ(CompanionRegistry.size(), 1u);
    EXPECT_EQ(CompanionRegistry.at(franklin), companion);
}

// --- Native calls ---------------------------------------------------------------------------

std::uint64_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

const char SoundName[] = "NAV_UP_DOWN";
const char SoundSet[] = "HUD_FRONTEND_DEFAULT_SOUNDSET";
const char ModelName[] = "mp_f_freemode_01";
// A global, so its address stays fixed and can be compared with the slot DELETE_PED pushes.
PedHandle PedVariable = 261;

struct SlotCase {
    const char* what;
    std::function<void()> call;
    std::vector<std::uint64_t> slots;
    std::vector<std::string> texts;
};

// Every argument fills one 64-bit slot. Integers, hashes and BOOLs are zero-extended, so -1
// arrives as 0xFFFFFFFF and not as all ones. A float passes its IEEE 754 bits in the low half, for
// example 50.0f as 0x42480000. Texts and pointers are passed by address, and the world keeps a
// copy of each text it reads.
TEST_F(RuntimeTest, ArgumentsGoOneSlotEachZeroExtended) {
    const SlotCase cases[] = {
        {"int -1 and texts", [] { PLAY_SOUND_FRONTEND(-1, SoundName, SoundSet, false); },
         {0xFFFFFFFFull, Address(SoundName), Address(SoundSet), 0}, {SoundName, SoundSet}},
        {"float 50", [] { SET_GROUP_SEPARATION_RANGE(7, 50.0f); }, {7, 0x42480000ull}, {}},
        {"negative float", [] { SET_TEXT_SCALE(-0.5f, 0.25f); }, {0xBF000000ull, 0x3E800000ull}, {}},
        {"BOOL 1 and 0", [] { SET_ENTITY_AS_MISSION_ENTITY(300, true, false); }, {300, 1, 0}, {}},
        {"four floats, four ints and the stereo flag", [] { DRAW_RECT(0.5f, 0.25f, 0.125f, 0.0625f, 15, 16, 17, 220, false); },
         {0x3F000000ull, 0x3E800000ull, 0x3E000000ull, 0x3D800000ull, 15, 16, 17, 220, 0}, {}},
        {"hash with the top bit set", [] { IS_MODEL_VALID(0x9C9EFFD8u); }, {0x9C9EFFD8ull}, {}},
        {"text by address", [] { GET_HASH_KEY(ModelName); }, {Address(ModelName)}, {ModelName}},
        {"ped variable by address", [] { DELETE_PED(&PedVariable); }, {Address(&PedVariable)}, {}},
        {"no arguments", [] { SET_TEXT_DROP_SHADOW(); }, {}, {}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearCalls();
        c.call();
        // Each wrapper must make exactly one native call, or the slot comparison would be reading
        // the wrong call.
        ASSERT_EQ(world().calls.size(), 1u);
        EXPECT_EQ(world().calls[0].args, c.slots);
        EXPECT_EQ(world().calls[0].texts, c.texts);
    }
}

// The ped's fields are set directly in the world, so the wrappers must return exactly these
// values, floats included, with no rounding along the way.
TEST_F(RuntimeTest, ResultsAreReadFromTheirSlots) {
    sim::Ped& player = world().Player();
    player.x = 1.5f;
    player.y = -2.25f;
    player.z = 30.125f;
    player.heading = 271.5f;

    const Vector3 at = GET_ENTITY_COORDS(world().playerPed, true);
    EXPECT_EQ(at.x, 1.5f);
    EXPECT_EQ(at.y, -2.25f);
    EXPECT_EQ(at.z, 30.125f);
    EXPECT_EQ(GET_ENTITY_HEADING(world().playerPed), 271.5f);
    // The hashes are compared as unsigned 32-bit values, one of them with the top bit set, which a
    // sign-extending read would break.
    EXPECT_EQ(GET_HASH_KEY("mp_m_freemode_01"), 0x705E61F2u);
    EXPECT_EQ(GET_HASH_KEY("mp_f_freemode_01"), 0x9C9EFFD8u);
    EXPECT_TRUE(IS_MODEL_VALID(0x9C9EFFD8u));
    EXPECT_FALSE(IS_MODEL_VALID(0x12345678u));
    EXPECT_EQ(PLAYER_PED_ID(), world().playerPed);
}

// The simulated game's own protocol checks: they are what lets every other test trust the log.
struct ProtocolCase {
    const char* what;
    std::function<void()> act;
    const char* violation;  // part of the message; nullptr for a clean call
};

// Each case runs in a fresh world with its violations collected rather than failing the test. A
// clean call must report none, and each misuse must report exactly one message that contains the
// expected phrase.
TEST(SimulatedGameProtocol, FlagsEveryMisuseOfTheNativeInterface) {
    const ProtocolCase cases[] = {
        {"a clean call", [] { nativeInit(0x66E0276CC5F6B9DA); nativePush64(1); nativeCall(); }, nullptr},
        {"a native begun while another is open", [] { nativeInit(0x66E0276CC5F6B9DA); nativeInit(0x1CA3E9EAC9D93E5E); },
         "while SET_TEXT_FONT is still open"},
        {"a push without init", [] { nativePush64(1); }, "nativePush64 without nativeInit"},
        {"a call without init", [] { nativeCall(); }, "nativeCall without nativeInit"},
        {"an unknown hash", [] { nativeInit(0x0123456789ABCDEF); nativeCall(); }, "unknown native hash 0x0123456789ABCDEF"},
        {"a missing argument", [] { nativeInit(0x66E0276CC5F6B9DA); nativeCall(); }, "called with 0 arguments, takes 1"},
        {"an argument too many", [] { nativeInit(0x66E0276CC5F6B9DA); nativePush64(1); nativePush64(1); nativeCall(); },
         "called with 2 arguments, takes 1"},
        {"a push past the last slot", [] { nativeInit(0x1CA3E9EAC9D93E5E); for (int i = 0; i < 33; ++i) nativePush64(0); },
         "nativePush64 past the 32 argument slots"},
        {"upper bits set", [] { nativeInit(0x66E0276CC5F6B9DA); nativePush64(0x100000001ull); nativeCall(); },
         "upper 32 bits set"},
        {"a BOOL of 2", [] { nativeInit(0xC02F4DBFB51D988B); nativePush64(2); nativeCall(); }, "BOOL argument not 0 or 1"},
        {"a null text", [] { nativeInit(0xD24D37CC275948CC); nativePush64(0); nativeCall(); }, "null address"},
        {"a wait inside a call", [] { nativeInit(0x1CA3E9EAC9D93E5E); scriptWait(0); }, "scriptWait while a native is open"},
    };
    for (const ProtocolCase& c : cases) {
        SCOPED_TRACE(c.what);
        sim::ResetWorld();
        std::vector<std::string> seen;
        sim::TheWorld().onViolation = [&seen](const std::string& what) { seen.push_back(what); };
        c.act();
        if (c.violation == nullptr) {
            EXPECT_TRUE(seen.empty());
        } else {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_NE(seen[0].find(c.violation), std::string::npos) << seen[0];
        }
    }
    // The last case leaves a native open, so the world is reset again before later tests use it.
    sim::ResetWorld();
}

}  // namespace
