#pragma once
// Shared ground for the native tests: a fresh simulated game, the plugin's globals emptied, and a
// real temporary game folder and user profile.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// Takes `step` (a frame, say) until `done` holds, at most `most` times. A test that waits on the
// simulated game waits this way: what never comes fails the test, naming `what`, instead of hanging.
bool StepUntil(const std::function<bool()>& done, const std::function<void()>& step, int most, const std::string& what);
