#pragma once
// Shared ground for the native tests: a fresh simulated game, the plugin's globals emptied, and a
// real temporary game folder and user profile.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/builtin_rows.h"
#include "sim/player_disk.h"
#include "sim/world.h"

std::string MakeTempDir(const std::string& tag);
void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
bool PathExists(const std::string& path);
// A text handed out in reads of at most `most` bytes, as a file may hand it: an AddonSource.
struct Pieces {
    const std::string* bytes;
    std::size_t at;
    std::size_t most;
};
std::size_t ReadPiece(void* source, char* into, std::size_t capacity);

// A report's words with its line breaks and indents as single blanks: what a paragraph says,
// wherever its lines break.
std::string Flattened(const std::string& report);

// A control of the game as data/game/controls.tsv lists it: its index, its name and the
// alternatives of its default keyboard binding ("ENTER", "NUMPAD ENTER").
struct ControlFact {
    std::int32_t index = 0;
    std::string name;
    std::vector<std::string> keys;
};
std::vector<ControlFact> ReadGameControls();
// The controls whose default keyboard binding is this key, in index order, the replay editor's
// left out (the player is not in it while the menu is used).
std::vector<std::int32_t> GameControlsOnKey(int virtualKey);
// A key's name, as scenarios and the transcript write it (sim/include/sim/key_names.h); a key
// without one fails the test, naming its code.
std::string KeyName(int virtualKey);

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    sim::World& world() { return sim::TheWorld(); }
    // Native calls logged since the last ClearCalls, described one per string.
    std::vector<std::string> Calls() const;
    std::vector<std::string> CallsNamed(const std::string& name) const;
    void ClearCalls();
    std::vector<std::string> FeedTexts() const;
    std::vector<std::string> SoundNames() const;

    // Loads the plugin: process attach, then the script starts on its fibre.
    void LoadPlugin();
    void UnloadPlugin();
    void RunFrames(int count) { sim::RunFrames(count); }

    sim::PlayerDisk disk;     // made afresh for each test; the two folders below are its own
    std::string gameDir;      // holds the plugin file
    std::string profileDir;   // USERPROFILE
    std::string addonListPath() const;
    std::string cachePath() const;
    void WriteAddonList(const std::string& content);
};

HINSTANCE__* PluginHandle();

// A built-in row's place in the menu, by its name: a test names the rows it applies, so a row added
// to the table moves none of them. The add-on rows come after BuiltInRowCount of them. A name the
// table lacks does not compile where the place is a constant, and throws elsewhere.
constexpr std::int32_t RowOf(const char* displayName) {
    for (std::int32_t row = 0; row < BuiltInRowCount; ++row) {
        const char* a = BuiltInRows[row].displayName;
        const char* b = displayName;
        while (*a != '\0' && *a == *b) ++a, ++b;
        if (*a == *b) return row;
    }
    throw std::invalid_argument("no built-in row of that name");
}
// The feed line of a start that lists the built-in rows and this many more.
std::string SkinMenuFeed(int moreRows);
// A text with its counts written as the built-in rows plus N ({builtin+1} rows, {builtin} built
// in), as scenarios write them (sim/include/sim/builtin_counts.h); a brace of another form fails.
std::string Counted(const std::string& text);

// Takes `step` (a frame, say) until `done` holds, at most `most` times. A test that waits on the
// simulated game waits this way: what never comes fails the test, naming `what`, instead of hanging.
bool StepUntil(const std::function<bool()>& done, const std::function<void()>& step, int most, const std::string& what);
