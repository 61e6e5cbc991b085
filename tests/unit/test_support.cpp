/*
 * Implements the shared test helpers: disk access, readers of the game's control table and key
 * names, and the GameTest fixture, which empties the simulated world and the plugin's globals
 * before each test and checks for hangs after it. A test loads the plugin through LoadPlugin,
 * drives it with RunFrames, and reads back what the simulated game logged through Calls,
 * CallsNamed, FeedTexts and SoundNames. ReadPiece and StepUntil give tests chunked reads and
 * bounded waits.
 */
#include "test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "actions/companions.h"
#include "actions/outfits.h"
#include "actions/model_records.h"
#include "actions/respawn.h"
#include "actions/story_notice.h"
#include "catalogue/catalogue.h"
#include "menu/menu_input.h"
#include "menu/menu_names.h"
#include "plugin.h"
#include "sim/builtin_counts.h"
#include "sim/key_names.h"

std::string MakeTempDir(const std::string& tag) {
    std::string pattern = "/tmp/orvisten-" + tag + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs this writable, NUL-terminated
    // copy rather than the string's own buffer.
    char* made = mkdtemp(buffer.data());
    // No test can go on without its folder, so a failure ends the whole run instead of a single
    // test.
    if (made == nullptr) std::abort();
    return made;
}

void WriteFile(const std::string& path, const std::string& content) { sim::WriteDiskFile(path, content); }

std::string ReadFile(const std::string& path) {
    std::string content;
    sim::ReadDiskFile(path, content);
    return content;
}

bool PathExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Each run of spaces and line breaks becomes one blank, leading ones are dropped and trailing ones
// leave one blank: "a\n  b\n" gives "a b ". Tabs are kept as they are.
std::string Flattened(const std::string& report) {
    std::string flat;
    for (char c : report) {
        if (c == '\n' || c == ' ') {
            if (!flat.empty() && flat.back() != ' ') flat += ' ';
        } else {
            flat += c;
        }
    }
    return flat;
}

std::vector<ControlFact> ReadGameControls() {
    std::ifstream in(GAME_DATA_DIR "/controls.tsv");
    std::vector<ControlFact> controls;
    std::string line;
    // The first line is the header and is skipped unread.
    std::getline(in, line);  // index, name, keyboard, pad
    while (std::getline(in, line)) {
        const std::size_t name = line.find('\t'), keyboard = line.find('\t', name + 1), pad = line.find('\t', keyboard + 1);
        // A line with fewer than three tabs leaves pad at npos; it is reported and skipped. The
        // text after the third tab is never read.
        if (pad == std::string::npos) {
            ADD_FAILURE() << "controls.tsv: not four fields: " << line;
            continue;
        }
        ControlFact c;
        c.index = std::stoi(line.substr(0, name));
        c.name = line.substr(name + 1, keyboard - name - 1);
        const std::string binding = line.substr(keyboard + 1, pad - keyboard - 1);
        // The binding is cut at each " / ", stepping three characters past it: "ENTER / NUMPAD
        // ENTER" gives "ENTER" and "NUMPAD ENTER". An empty binding gives no keys.
        for (std::size_t start = 0, end; start < binding.size(); start = end + 3) {
            end = binding.find(" / ", start);
            if (end == std::string::npos) end = binding.size();
            c.keys.push_back(binding.substr(start, end - start));
        }
        controls.push_back(c);
    }
    // A missing or unreadable file also lands here, as the stream simply yields no lines.
    if (controls.empty()) ADD_FAILURE() << "nothing read from " GAME_DATA_DIR "/controls.tsv";
    return controls;
}

std::vector<std::int32_t> GameControlsOnKey(int virtualKey) {
    const sim::KeyName* named = sim::KeyNamed(virtualKey);
    if (named == nullptr) {
        ADD_FAILURE() << "virtual key 0x" << std::hex << virtualKey << " has no row in sim/include/sim/key_names.h";
        return {};
    }
    std::vector<std::int32_t> on;
    for (const ControlFact& c : ReadGameControls()) {
        // The prefix is 13 characters, exactly the length of "INPUT_REPLAY_".
        if (c.name.compare(0, 13, "INPUT_REPLAY_") == 0) continue;
        for (const std::string& key : c.keys) {
            // A key may go by one or two names in the controls file; the break keeps a control
            // from being listed twice when several alternatives match.
            if (key == named->inControls[0] || (named->inControls[1] != nullptr && key == named->inControls[1])) {
                on.push_back(c.index);
                break;
            }
        }
    }
    return on;
}

std::string KeyName(int virtualKey) {
    const sim::KeyName* named = sim::KeyNamed(virtualKey);
    if (named != nullptr) return named->name;
    ADD_FAILURE() << "virtual key 0x" << std::hex << virtualKey << " has no row in sim/include/sim/key_names.h";
    // The test goes on after the failure, with a name that shows no key was found.
    return "0x?";
}

HINSTANCE__* PluginHandle() { return sim::TheWorld().pluginModule; }

std::string Counted(const std::string& text) {
    std::string error;
    const std::string counted = sim::ExpandCounts(text, error);
    // The failure is recorded, but the expanded text is still returned so the test can go on.
    if (!error.empty()) ADD_FAILURE() << error;
    return counted;
}

std::string SkinMenuFeed(int moreRows) {
    return "Skin menu: ~g~" + std::to_string(BuiltInRowCount + moreRows) + " ~s~skins/patches";
}

// The script is stopped first, then the world and each plugin global the tests use are reset, so
// nothing from the previous test carries over; the player disk is made afresh each time.
void GameTest::SetUp() {
    sim::StopScript();
    sim::ResetWorld();
    SkinCatalogue.clear();
    Menu = MenuState{};
    MenuNames = KeptNames{};
    CompanionRegistry.clear();
    Respawn = RespawnWatch{};
    KnownStoryRecords = StoryRecords{};
    for (Outfit& outfit : StoryOutfits) outfit = Outfit{};
    ForgetStoryNotice();
    disk = sim::MakePlayerDisk("test");
    gameDir = disk.gameDir;
    profileDir = disk.profileDir;
    sim::UsePlayerDisk(disk, sim::DocumentsLookup::Answers);
    // Any protocol violation the simulator reports becomes a failure of the running test.
    world().onViolation = [](const std::string& what) { ADD_FAILURE() << "native protocol violation: " << what; };
}

void GameTest::TearDown() {
    // The script stops before faults are checked, so no frame runs after the check.
    sim::StopScript();
    // A test that makes the game hang on purpose clears what it expected.
    EXPECT_EQ(world().faults, std::vector<std::string>{}) << "the game hung";
    if (!sim::RemovePlayerDisk(disk)) ADD_FAILURE() << "could not remove " << disk.root;
}

std::vector<std::string> GameTest::Calls() const {
    std::vector<std::string> out;
    for (const sim::NativeCall& call : sim::TheWorld().calls) out.push_back(sim::Describe(call));
    return out;
}

std::vector<std::string> GameTest::CallsNamed(const std::string& name) const {
    std::vector<std::string> out;
    for (const sim::NativeCall& call : sim::TheWorld().calls) {
        // Only calls whose name matches exactly are kept, in the order they were made.
        if (name == call.name) out.push_back(sim::Describe(call));
    }
    return out;
}

void GameTest::ClearCalls() { world().calls.clear(); }

std::vector<std::string> GameTest::FeedTexts() const {
    std::vector<std::string> out;
    for (const sim::FeedPost& post : sim::TheWorld().feed) out.push_back(post.text);
    return out;
}

std::vector<std::string> GameTest::SoundNames() const {
    std::vector<std::string> out;
    for (const sim::SoundPlay& s : sim::TheWorld().sounds) out.push_back(s.name);
    return out;
}

void GameTest::LoadPlugin() {
    // The attach must report TRUE before the script is started on its fibre.
    EXPECT_EQ(DllMain(PluginHandle(), DLL_PROCESS_ATTACH, nullptr), TRUE);
    sim::StartScript();
}

void GameTest::UnloadPlugin() { EXPECT_EQ(DllMain(PluginHandle(), DLL_PROCESS_DETACH, nullptr), TRUE); }

std::string GameTest::addonListPath() const { return disk.addonListPath; }

std::string GameTest::cachePath() const { return disk.cachePath; }

void GameTest::WriteAddonList(const std::string& content) { WriteFile(addonListPath(), content); }

std::size_t ReadPiece(void* source, char* into, std::size_t capacity) {
    Pieces& pieces = *static_cast<Pieces*>(source);
    // Each read hands out the least of the caller's capacity, the piece size and what is left: ten
    // bytes with most 4 and capacity 8 read as 4, 4, 2, then 0 at the end. It requires at to be no
    // more than the text's size.
    std::size_t length = std::min({capacity, pieces.most, pieces.bytes->size() - pieces.at});
    pieces.bytes->copy(into, length, pieces.at);
    pieces.at += length;
    return length;
}

bool StepUntil(const std::function<bool()>& done, const std::function<void()>& step, int most, const std::string& what) {
    // done is checked before each step, so it is asked up to most + 1 times and a condition
    // already met takes no step; with most 5, five steps run before the final check can fail.
    for (int taken = 0; !done(); ++taken) {
        if (taken == most) {
            ADD_FAILURE() << "waited " << most << " steps for " << what << ", which never came";
            return false;
        }
        step();
    }
    return true;
}
