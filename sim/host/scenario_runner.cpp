/*
 * Sets up and lets go of the state a scenario's steps share, and supplies the helpers each step
 * uses. BeginRunner derives the places from the options and takes the world's player and menu
 * state as the transcript's starting point. FinishRunner undoes what the run changed in the
 * process: the Documents setting, the launcher entries, the files held open and a plugin still
 * loaded. Fail and Unusable throw Stop with the scenario's name and the current step's line, told
 * apart as a failed expectation or an unusable scenario. ResolvePath maps the scenario's path
 * prefixes onto the places.
 */
#include "scenario_runner.h"

#include <cstdio>

#include "check_run.h"
#include "scenario_install.h"
#include "scenario_world.h"
#include "sim/player_files.h"
#include "sim/world.h"

namespace host {

void BeginRunner(Runner& r) {
    sim::World& w = sim::TheWorld();
    r.places.gameDir = r.options.gameDir;
    r.places.profileDir = r.options.profileDir;
    // The run's folder is the parent of the game folder, and root: paths resolve from it.
    r.places.root = ParentFolder(r.options.gameDir);
    r.places.gamePlugin = JoinPath(r.places.gameDir, sim::PluginFileName);
    // A violation does nothing when it happens; it waits in the world until a frame checks it.
    w.onViolation = [](const std::string&) {};  // kept in the world's violations, checked per frame
    w.gameProcessId = GetCurrentProcessId();     // the game's window is this process's
    BeginWorld(r);
    r.transcript.player = w.playerPed;
    r.transcript.activeHash = w.Player().ActiveHash();
    r.transcript.menu = "menu hidden";
}

void FinishRunner(Runner& r) {
    RestoreDocumentsSetting();
    ForgetLaunchers();
    for (const auto& lock : r.places.locks) {
        for (HANDLE file : lock.second) CloseHandle(file);
    }
    r.places.locks.clear();
    // The same order as Unload: the library is freed before its script is stopped.
    if (r.library.plugin != nullptr) {
        FreeLibrary(r.library.plugin);
        sim::StopScript();
        r.library.plugin = nullptr;
    }
}

void Fail(const Runner& r, const std::string& expected, const std::string& found) {
    // For example "basic.txt:12: expected one call, found 2 calls".
    throw Stop{ScenarioFailed, r.name + ":" + std::to_string(r.line) + ": expected " + expected + ", found " + found};
}

void Unusable(const Runner& r, const std::string& message) {
    throw Stop{ScenarioUnusable, r.name + ":" + std::to_string(r.line) + ": " + message};
}

void Print(int frame, const std::string& event) {
    std::printf("frame %d  %s\n", frame, event.c_str());
    // Flushed at once so each transcript line is out before anything that follows, even if the
    // process ends abruptly.
    std::fflush(stdout);
}

std::string ModelName(std::uint32_t hash) {
    const sim::World& w = sim::TheWorld();
    auto found = w.models.find(hash);
    if (found != w.models.end()) return found->second.name;
    char text[16];
    // Sixteen characters hold the 0x, eight hex digits and the terminator.
    std::snprintf(text, sizeof text, "0x%08X", hash);
    return text;
}

std::string ResolvePath(const Runner& r, const std::string& path) {
    const Places& p = r.places;
    if (path == "cache") return JoinPath(p.gameDir, sim::CacheInGameFolder);
    if (path == "addons") return JoinPath(DocumentsOf(p.profileDir), sim::AddonListInDocuments);
    // compare(0, n, prefix) is non-zero for a path shorter than the prefix, so short paths fall
    // through to the error.
    if (path.compare(0, 5, "game:") == 0) return JoinPath(p.gameDir, path.substr(5));
    if (path.compare(0, 8, "profile:") == 0) return JoinPath(p.profileDir, path.substr(8));
    if (path.compare(0, 5, "root:") == 0) return JoinPath(p.root, path.substr(5));
    if (path.compare(0, 10, "documents:") == 0) {
        const std::string& documents = sim::TheWorld().documentsPath;
        // The documents path is empty when the scenario made the Documents folder lookup fail.
        if (documents.empty()) Unusable(r, "the Documents folder lookup fails; there is no documents:");
        return JoinPath(documents, path.substr(10));
    }
    Unusable(r, "a path starts with game:, profile:, root: or documents:, or is cache or addons; found " + path);
}

std::string ScenarioRelative(const Runner& r, const std::string& path) {
    // A path starting with a slash or with a drive letter and colon is taken as absolute; any
    // other path is joined to the folder holding the scenario file.
    if (!path.empty() && (path[0] == '/' || (path.size() > 1 && path[1] == ':'))) return ToWindowsPath(path);
    return JoinPath(ParentFolder(r.options.scenarioPath), path);
}

std::string DocumentsOf(const std::string& profile) { return JoinPath(profile, sim::DocumentsInProfile); }

}  // namespace host
