#pragma once
// The state that a scenario's steps share, in parts by what drives them, and what every part of
// the runner uses: its messages and its paths. The parts themselves are listed in scenario.h.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "files.h"
#include "resources.h"
#include "scenario.h"
#include "sim/world.h"

namespace host {

// Where the scenario's files lie: the run's folder holds the game folder and the profile.
struct Places {
    std::string root;
    std::string gameDir;
    std::string profileDir;
    std::string gamePlugin;     // the plugin's copy in the game folder
    bool pluginCopied = false;  // into this game folder
    std::string documentsMode;  // what the Documents folder lookup answers: usual, fails or moved
    std::string executable;     // the game's, in the game folder: the process's own module as the plugin asks
    std::string exeVersion;     // its FileVersion, when it has a version resource
    // Where the plugin, the script hook and the edition's ASI loader stand: beside the executable
    // (empty), in a folder below it, or nowhere ("-").
    std::string pluginIn;
    std::string hookIn;
    std::string loaderIn;
    std::string hookKnows;  // the newest game version the script hook knows; empty: it writes no log
    std::string hookBuild;
    std::map<std::string, FileStamp> written;  // what `file` left at each path
    std::map<std::string, std::vector<HANDLE>> locks;  // by the path locked: the files held open
};

// The plugin as the game's loader holds it, and what its loads and unloads left.
struct Library {
    HMODULE plugin = nullptr;
    HINSTANCE__* registeredHandle = nullptr;
    HINSTANCE__* unloadedHandle = nullptr;
    std::vector<HINSTANCE__*> unregisterCalls;  // the last unload's
    int lookupsAtLoad = 0;
    bool opensLogged = false;  // the plugin's _wfopen calls reach the world's fileCalls
    ProcessResources mark;
    bool marked = false;
};

// What the transcript has told so far, and what the frames counted.
struct Transcript {
    std::size_t feed = 0;
    std::size_t sounds = 0;
    std::size_t gameEvents = 0;
    std::size_t peds = 0;
    std::vector<std::int32_t> companions;  // every companion spawned, in order
    std::map<std::int32_t, std::string> told;  // by companion: its state as last told
    std::int32_t player = 0;
    std::uint32_t activeHash = 0;
    sim::PlayerState playerState = sim::PlayerState::Playing;
    bool cutscene = false, loadingScreen = false, switching = false;  // the game's moments running
    std::string menu;
    std::map<std::uint32_t, int> loadChecks;  // HAS_MODEL_LOADED calls, by model
    // Since the step began: each key's polls before it, and the frames that drew anything.
    int stepPolls[256] = {};
    int drawnFrames = 0;
};

struct Runner {
    Runner(const ScenarioOptions& o, const std::string& n) : options(o), name(n) {}
    const ScenarioOptions& options;
    std::string name;  // the scenario's file name, for messages
    int line = 0;      // the step being carried out
    Places places;
    Library library;
    Transcript transcript;
    // The notifications, sounds and game events that expectations have looked at.
    std::size_t feedChecked = 0;
    std::size_t soundsChecked = 0;
    std::size_t gameEventsChecked = 0;
    std::string report;  // the last check's, with the run's folder as <run>
};

// The world as a scenario finds it at its start; and everything the run holds let go at its end.
void BeginRunner(Runner& r);
void FinishRunner(Runner& r);

[[noreturn]] void Fail(const Runner& r, const std::string& expected, const std::string& found);
[[noreturn]] void Unusable(const Runner& r, const std::string& message);
// A line of the transcript.
void Print(int frame, const std::string& event);
// A model's name, as the scenario named it, or its hash.
std::string ModelName(std::uint32_t hash);

// A path that the scenario names: game:REL, profile:REL, root:REL, documents:REL, cache, addons.
std::string ResolvePath(const Runner& r, const std::string& path);
// A file beside the scenario (an add-on list, a report), or at an absolute path.
std::string ScenarioRelative(const Runner& r, const std::string& path);
// The Documents folder in a user profile.
std::string DocumentsOf(const std::string& profile);

}  // namespace host
