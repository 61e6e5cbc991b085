#pragma once
// Carrying out a scenario's steps against the loaded plugin: the world and the player's files
// set up, the plugin loaded and unloaded, frames run and keys pressed, and the transcript of what
// the game saw (scenario_runner.cpp); the expectations compare what the game shows afterwards
// (scenario_expect.cpp).
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "check_run.h"
#include "files.h"
#include "resources.h"
#include "scenario.h"
#include "scenario_parse.h"
#include "sim/world.h"

namespace host {

class Runner {
public:
    Runner(const ScenarioOptions& options, const std::string& name);
    void Run(const std::vector<Step>& steps);
    void Finish();

    // --- messages
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& expected, const std::string& found);
    [[noreturn]] void Unusable(const std::string& message);
    void Print(int frame, const std::string& event);
    sim::World& world() { return sim::TheWorld(); }

    // --- paths: game:REL, profile:REL, root:REL, documents:REL, cache, addons
    std::string ResolvePath(const std::string& path);
    std::string ScenarioRelative(const std::string& path);

    // --- world setup
    struct ModelOptions {
        int framesToLoad = 2;
        bool setFrames = false;
        int male = -1;
        int valid = -1;
        int inImage = -1;
    };
    void SetModel(const std::string& name, const ModelOptions& o);
    void SetProfile(const std::string& mode, int length, const std::string& folder = std::string());
    void SetDocuments(const std::string& mode, const std::string& path);
    void SetGameFolder(const std::string& name);
    bool AddonsFromCommandLine() const;
    std::string AddonListPath(bool moved);
    void WriteAddonList(const std::string& content, bool moved = false);
    void RemoveAddonList(bool moved);
    void WriteFileAt(const std::string& path, const std::string& content);
    void MakeFolderAt(const std::string& path);
    void RemoveAt(const std::string& path);

    // --- loading and unloading the plugin
    void CopyPluginOnce();
    void Load();
    void SpawnThread();
    void Restart();
    void Unload();
    void Reload(int cycles, int frames);

    // --- the process's resources against a mark
    void MarkResources();
    struct ResourceBounds {
        long long tlsSlots = -1;
        long long handles = -1;
        long long heapKb = -1;
        long long privateKb = -1;
        long long imageKb = -1;
    };
    void ExpectResources(const ResourceBounds& bounds);

    // --- time and keys
    void BeginStep();
    void Frames(int count);
    void RunUntil(int frame);
    void SetKeys(const std::vector<int>& keys, bool down);

    // --- expectations
    void ExpectFeed(const std::vector<std::string>& expected);
    void ExpectSounds(const std::vector<std::string>& expected);
    void ExpectVoice(const sim::Ped& ped, const std::string& who, bool check, const std::string& voice);
    void ExpectFace(const sim::Ped& ped, const std::string& who, const std::string& face);
    void ExpectPlayer(const std::string& model, bool checkVoice, const std::string& voice, const std::string& face);
    void ExpectActiveHash(const std::string& model);
    std::vector<const sim::Ped*> LiveCompanions();
    void ExpectCompanions(const std::vector<std::string>& expected);
    struct CompanionCheck {
        bool mission = false;
        bool group = false;
        bool voice = false;
        std::string voiceName;
        std::string face;  // male, female, mixed or none (no head blend); empty: not checked
    };
    void ExpectCompanion(const std::string& model, const CompanionCheck& check);
    struct MenuCheck {
        bool shown = true;
        bool page = false;
        int pageNumber = 0;
        int pages = 0;
        bool items = false;
        int itemCount = 0;
        bool selected = false;
        bool selectedNone = false;
        std::string selectedName;
        std::string highlight;
    };
    void ExpectMenu(const MenuCheck& check);
    void ExpectRows(const std::vector<std::string>& expected);
    void ExpectDrawnFrames(int expected);
    void ExpectPolls(int key, int expected);
    // untouched: also the very file that `file` last put there, never written since.
    void ExpectFile(const std::string& path, const std::string& expected, bool untouched = false);
    void ExpectMissing(const std::string& path);
    void ExpectFolder(const std::string& path);
    struct ModelCounts {
        int requests = -1;
        int releases = -1;
        int checks = -1;
    };
    void ExpectModel(const std::string& name, const ModelCounts& expected);
    void ExpectFolderLookups(int expected);
    void ExpectOpens(const std::string& path, int expected);
    // --- the players' add-on check, run as its own process in this world
    struct CheckCall {
        unsigned long exitCode = 0;       // the one it must exit with
        std::string from;                 // where its .exe is put; empty: the game folder
        std::string in;                   // its current folder; empty: the folder it is in
        std::vector<CheckArgument> arguments;  // paths and typed folders still to resolve
    };
    void RunCheck(const CheckCall& call);
    // A file held open without sharing, as an editor may hold it, until unlocked.
    void LockFile(const std::string& path);
    void UnlockFile(const std::string& path);
    void ExpectReport(const std::string& path);
    void ExpectUnregistered();

    // --- snapshots, in the renderer's .draw format
    void Snapshot(const std::string& name);

private:
    static std::string DescribeResources(const ProcessResources& r, bool signs);
    std::string ModelName(std::uint32_t hash);
    void Frame();
    void CheckViolations(const std::string& when);
    void Report(int frame);
    const ScenarioOptions& options_;
    std::string name_;
    std::string gameDir_;
    std::string profileDir_;
    std::string root_;  // the run's folder, which holds the game folder and the profile
    std::string documentsMode_;
    std::string report_;  // the last check's, with the run's folder as <run>
    std::map<std::string, HANDLE> locks_;
    int lookupsAtLoad_ = 0;
    bool opensLogged_ = false;  // the plugin's _wfopen calls reach the world's fileCalls
    std::string gamePlugin_;
    int line_ = 0;
    bool copied_ = false;
    HMODULE plugin_ = nullptr;
    HINSTANCE__* registeredHandle_ = nullptr;
    HINSTANCE__* unloadedHandle_ = nullptr;
    std::vector<HINSTANCE__*> unregisterCalls_;
    std::size_t feedChecked_ = 0;
    std::size_t soundsChecked_ = 0;
    std::size_t feedReported_ = 0;
    std::size_t soundsReported_ = 0;
    std::size_t pedsSeen_ = 0;
    std::size_t violationsSeen_ = 0;
    std::vector<std::int32_t> companions_;
    std::map<std::int32_t, bool> alive_;
    std::int32_t lastPlayer_ = 0;
    std::uint32_t lastActiveHash_ = 0;
    std::string lastMenu_;
    int stepPolls_[256] = {};
    int drawnFrames_ = 0;
    std::map<std::uint32_t, int> loadChecks_;
    std::map<std::string, FileStamp> written_;  // what `file` left at each path
    ProcessResources mark_;
    bool marked_ = false;
};

}  // namespace host
