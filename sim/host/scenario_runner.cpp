#include "scenario_runner.h"

#include <cstdio>
#include <cstring>

#include "check_run.h"
#include "files.h"
#include "import_timing.h"
#include "menu_reader.h"
#include "plugin_loader.h"
#include "scenario_tokens.h"
#include "sim/player_files.h"
#include "sim/wide.h"

namespace host {
namespace {

std::string DocumentsOf(const std::string& profile) { return JoinPath(profile, sim::DocumentsInProfile); }

// A TAB, newline or backslash inside a text of a .draw file is escaped; nothing else is.
std::string DrawEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

// A ped's face for the transcript: its head blend, if it has one, and what the game draws from it.
std::string FaceNote(const sim::Ped& ped) {
    std::string note;
    if (ped.headBlendCalls > 0) {
        const sim::HeadBlend& b = ped.headBlend;
        char text[160];
        std::snprintf(text, sizeof text, ", head blend shapes %d %d %d, skins %d %d %d, mixes %g %g %g%s: %s face",
                      b.shape[0], b.shape[1], b.shape[2], b.skin[0], b.skin[1], b.skin[2], b.shapeMix, b.skinMix,
                      b.thirdMix, b.isParent ? ", parent" : "", ped.Face().c_str());
        note = text;
    } else if (ped.model == sim::FreemodeMale || ped.model == sim::FreemodeFemale) {
        note = ", no head blend";
    }
    if (ped.WrongFace()) note += " (the wrong face for the model)";
    return note;
}

}  // namespace

Runner::Runner(const ScenarioOptions& options, const std::string& name)
    : options_(options), name_(name), gameDir_(options.gameDir), profileDir_(options.profileDir) {
    root_ = ParentFolder(options.gameDir);
    gamePlugin_ = JoinPath(gameDir_, sim::PluginFileName);
    world().onViolation = [](const std::string&) {};  // kept in world().violations, checked per frame
    SetProfile("normal", 0);
    SetDocuments("usual", std::string());
    if (!options.addonsPath.empty()) {
        std::string content;
        if (!ReadBytes(options.addonsPath, content)) throw Stop{ScenarioUnusable, "cannot read " + options.addonsPath};
        WriteAddonList(content);
    }
    lastPlayer_ = world().playerPed;
    lastActiveHash_ = world().Player().ActiveHash();
    lastMenu_ = "menu hidden";
}

void Runner::Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        line_ = step.line;
        step.action(*this);
    }
}

void Runner::Finish() {
    RestoreDocumentsSetting();
    for (const auto& lock : locks_) CloseHandle(lock.second);
    locks_.clear();
    if (plugin_ != nullptr) {
        FreeLibrary(plugin_);
        sim::StopScript();
        plugin_ = nullptr;
    }
}

std::string Runner::Where() const { return name_ + ":" + std::to_string(line_) + ": "; }

void Runner::Fail(const std::string& expected, const std::string& found) {
    throw Stop{ScenarioFailed, Where() + "expected " + expected + ", found " + found};
}

void Runner::Unusable(const std::string& message) { throw Stop{ScenarioUnusable, Where() + message}; }

void Runner::Print(int frame, const std::string& event) {
    std::printf("frame %d  %s\n", frame, event.c_str());
    std::fflush(stdout);
}

std::string Runner::ResolvePath(const std::string& path) {
    if (path == "cache") return JoinPath(gameDir_, sim::CacheInGameFolder);
    if (path == "addons") return JoinPath(DocumentsOf(profileDir_), sim::AddonListInDocuments);
    if (path.compare(0, 5, "game:") == 0) return JoinPath(gameDir_, path.substr(5));
    if (path.compare(0, 8, "profile:") == 0) return JoinPath(profileDir_, path.substr(8));
    if (path.compare(0, 5, "root:") == 0) return JoinPath(root_, path.substr(5));
    if (path.compare(0, 10, "documents:") == 0) {
        if (world().documentsPath.empty()) Unusable("the Documents folder lookup fails; there is no documents:");
        return JoinPath(world().documentsPath, path.substr(10));
    }
    Unusable("a path starts with game:, profile:, root: or documents:, or is cache or addons; found " + path);
}

std::string Runner::ScenarioRelative(const std::string& path) {
    if (!path.empty() && (path[0] == '/' || (path.size() > 1 && path[1] == ':'))) return ToWindowsPath(path);
    return JoinPath(ParentFolder(options_.scenarioPath), path);
}

void Runner::SetModel(const std::string& name, const ModelOptions& o) {
    sim::World& w = world();
    auto found = w.models.find(sim::HashKey(name));
    sim::Model& m = found != w.models.end() ? found->second : w.AddModel(name);
    m.name = name;
    if (o.setFrames) m.framesToLoad = o.framesToLoad;
    if (o.male >= 0) m.male = o.male != 0;
    if (o.valid >= 0) m.valid = o.valid != 0;
    if (o.inImage >= 0) m.inCdImage = o.inImage != 0;
}

void Runner::SetProfile(const std::string& mode, int length, const std::string& folder) {
    if (mode == "missing") {
        SetEnvironmentVariableW(L"USERPROFILE", nullptr);
    } else if (mode == "empty") {
        SetEnvironmentVariableW(L"USERPROFILE", L"");
    } else if (mode == "padded") {
        // Still names the real profile, so only the length, in characters, keeps the list from being read.
        std::wstring value = sim::Utf16(profileDir_);
        if (static_cast<int>(value.size()) + 1 > length) Unusable("the profile path is already longer than that");
        if ((length - static_cast<int>(value.size())) % 2 != 0) value += L"\\";
        while (static_cast<int>(value.size()) < length) value += L"\\.";
        SetEnvironmentVariableW(L"USERPROFILE", value.c_str());
    } else {
        if (mode == "folder") {
            profileDir_ = JoinPath(root_, folder);
            if (!MakeDirectories(JoinPath(DocumentsOf(profileDir_), sim::AddonFolderInDocuments))) {
                Unusable("cannot create the profile " + folder);
            }
            if (documentsMode_ == "usual") SetDocuments("usual", std::string());
        }
        SetEnvironmentVariableW(L"USERPROFILE", sim::Utf16(profileDir_).c_str());
    }
}

// What the plugin's SHGetKnownFolderPath(FOLDERID_Documents) answers: the profile's Documents
// folder, a failure, or a moved folder.
void Runner::SetDocuments(const std::string& mode, const std::string& path) {
    documentsMode_ = mode;
    if (mode == "fails") {
        world().documentsPath.clear();
    } else if (mode == "moved") {
        std::string folder = ResolvePath(path);
        if (!MakeDirectories(JoinPath(folder, sim::AddonFolderInDocuments))) {
            Unusable("cannot create the Documents folder " + path);
        }
        world().documentsPath = folder;
    } else {
        world().documentsPath = DocumentsOf(profileDir_);
    }
}

// The game folder, named anew; the plugin is copied there at the next load.
void Runner::SetGameFolder(const std::string& name) {
    if (plugin_ != nullptr) Unusable("the game folder moves only while the plugin is unloaded");
    gameDir_ = JoinPath(root_, name);
    if (!MakeDirectories(gameDir_)) Unusable("cannot create the game folder " + name);
    gamePlugin_ = JoinPath(gameDir_, sim::PluginFileName);
    copied_ = false;
}

bool Runner::AddonsFromCommandLine() const { return !options_.addonsPath.empty(); }
// The add-on list in the profile's Documents folder, or in the folder the lookup answers.
std::string Runner::AddonListPath(bool moved) {
    return moved ? ResolvePath(std::string("documents:") + sim::AddonListInDocuments)
                 : JoinPath(DocumentsOf(profileDir_), sim::AddonListInDocuments);
}

void Runner::WriteAddonList(const std::string& content, bool moved) {
    if (!WriteBytes(AddonListPath(moved), content)) {
        throw Stop{ScenarioUnusable, Where() + "cannot write the add-on list"};
    }
}

void Runner::RemoveAddonList(bool moved) { RemoveTree(AddonListPath(moved)); }

void Runner::WriteFileAt(const std::string& path, const std::string& content) {
    std::string target = ResolvePath(path);
    MakeDirectories(ParentFolder(target));
    if (!WriteBytes(target, content)) Unusable("cannot write " + path);
    if (!StampOf(target, written_[target])) Unusable("cannot stat " + path);
}

void Runner::MakeFolderAt(const std::string& path) {
    if (!MakeDirectories(ResolvePath(path))) Unusable("cannot create the folder " + path);
}

void Runner::RemoveAt(const std::string& path) {
    if (!RemoveTree(ResolvePath(path))) Unusable("cannot remove " + path);
}

void Runner::CopyPluginOnce() {
    if (copied_) return;
    if (!CopyFileW(sim::Utf16(options_.pluginPath).c_str(), sim::Utf16(gamePlugin_).c_str(), FALSE)) {
        throw Stop{ScenarioUnusable, Where() + "cannot copy the plugin from " + options_.pluginPath + ": " +
                                         WindowsErrorText(GetLastError())};
    }
    copied_ = true;
}

void Runner::Load() {
    sim::World& w = world();
    if (plugin_ != nullptr) Unusable("the plugin is already loaded");
    CopyPluginOnce();
    std::string shipped, copy;
    if (!ReadBytes(options_.pluginPath, shipped) || !ReadBytes(gamePlugin_, copy) || copy != shipped) {
        Fail("the plugin in the game folder to be the shipped file byte for byte", "a different file");
    }
    const std::size_t before = w.registerCalls.size();
    HMODULE module = LoadLibraryW(sim::Utf16(gamePlugin_).c_str());
    if (module == nullptr) Fail("the plugin to load", WindowsErrorText(GetLastError()));
    plugin_ = module;
    if (w.registerCalls.size() != before + 1 || w.registeredModule != module || w.registeredScript == nullptr) {
        Fail("one scriptRegister with the module handle and a script",
             std::to_string(w.registerCalls.size() - before) + " calls");
    }
    std::string missing;
    if (!PatchInputImports(module, missing) || !PatchFolderImports(module, missing)) {
        Fail("the plugin to import " + missing, "no such import");
    }
    opensLogged_ = PatchFileImports(module);
    if (options_.timeImports) TimeImports(module);
    lookupsAtLoad_ = w.knownFolderLookups;
    // Only this load's calls: a long session of reloads keeps no history on the heap it measures.
    w.fileCalls.clear();
    registeredHandle_ = module;
    sim::StartScript();
    CheckViolations("while loading");
    Print(w.frame, std::string("load ") + sim::PluginFileName + ", script registered");
}

// A thread that starts and ends in the game process: the plugin hears of it and must do nothing.
void Runner::SpawnThread() {
    sim::World& w = world();
    const std::size_t registers = w.registerCalls.size();
    const std::size_t unregisters = w.unregisterCalls.size();
    HANDLE thread = CreateThread(nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0, nullptr);
    if (thread == nullptr) Unusable("cannot start a thread: " + WindowsErrorText(GetLastError()));
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    const std::size_t calls = w.registerCalls.size() - registers + w.unregisterCalls.size() - unregisters;
    if (calls != 0) Fail("no script hook call on thread attach and detach", std::to_string(calls) + " calls");
    Print(w.frame, "thread started and ended");
}

// The script hook starting the registered script afresh, the library staying loaded.
void Runner::Restart() {
    if (plugin_ == nullptr) Unusable("the plugin is not loaded");
    sim::StartScript();
    Print(world().frame, "restart, the script runs again from its start");
}

void Runner::Unload() {
    sim::World& w = world();
    if (plugin_ == nullptr) Unusable("the plugin is not loaded");
    const std::size_t before = w.unregisterCalls.size();
    FreeLibrary(plugin_);
    // Whatever the plugin did, its code is gone: its fibre must never run again.
    sim::StopScript();
    unregisterCalls_.assign(w.unregisterCalls.begin() + static_cast<std::ptrdiff_t>(before), w.unregisterCalls.end());
    unloadedHandle_ = plugin_;
    plugin_ = nullptr;
    CheckViolations("while unloading");
    Print(w.frame, "unload, scriptUnregister called " + std::to_string(unregisterCalls_.size()) + " time(s)");
}

// The script hook's reload key pressed again and again: each cycle unloads the plugin, loads it
// again and runs its script for some frames. Every unload must unregister once and unmap the
// plugin, every load register once, and every start post the count that the start before the
// cycles posted. Each cycle's records in the world are dropped once checked, so the host's
// own bookkeeping stays flat however many cycles run.
void Runner::Reload(int cycles, int frames) {
    sim::World& w = world();
    if (plugin_ == nullptr) Unusable("the plugin is not loaded");
    if (w.feed.empty()) Unusable("reload compares each start's count with the last one: run the script first");
    const std::string count = w.feed.back().text;
    const std::size_t feed = w.feed.size();
    const std::size_t registers = w.registerCalls.size();
    const std::size_t unregisters = w.unregisterCalls.size();
    const DWORD started = GetTickCount();
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        const std::string when = " in cycle " + std::to_string(cycle);
        Unload();
        ExpectUnregistered();
        if (GetModuleHandleA(gamePlugin_.c_str()) != nullptr) Fail("the plugin unmapped by its unload", "it is still loaded" + when);
        Load();
        Frames(frames);
        std::vector<std::string> posts;
        for (std::size_t i = feed; i < w.feed.size(); ++i) posts.push_back(w.feed[i].text);
        if (posts != std::vector<std::string>{count}) Fail("feed " + Quote(count), Join(posts, true, "no notification") + when);
        w.feed.resize(feed);
        w.registerCalls.resize(registers);
        w.unregisterCalls.resize(unregisters);
        if (feedChecked_ > feed) feedChecked_ = feed;
        feedReported_ = feed;
    }
    Print(w.frame, "reloaded " + std::to_string(cycles) + " times, " + std::to_string(frames) + " frames each, in " +
                       std::to_string(GetTickCount() - started) + " ms");
}

void Runner::MarkResources() {
    mark_ = MeasureProcessResources();
    if (!mark_.unmeasured.empty()) Unusable("cannot measure " + mark_.unmeasured);
    marked_ = true;
    Print(world().frame, "resources marked: " + DescribeResources(mark_, false));
}

void Runner::BeginStep() {
    std::memcpy(stepPolls_, world().keyPolls, sizeof stepPolls_);
    drawnFrames_ = 0;
}

void Runner::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Runner::RunUntil(int frame) {
    if (world().frame > frame) {
        Unusable("frame " + std::to_string(frame) + " has passed; the next frame is " +
                 std::to_string(world().frame));
    }
    Frames(frame - world().frame);
}

void Runner::SetKeys(const std::vector<int>& keys, bool down) {
    for (int key : keys) {
        if (world().keys[key] == down) continue;
        world().keys[key] = down;
        Print(world().frame, std::string("key ") + (down ? "down " : "up ") + KeyLabel(key));
    }
}

void Runner::RunCheck(const CheckCall& call) {
    if (options_.checkPath.empty()) Unusable("the host was given no --check tool");
    CopyPluginOnce();
    // Put where a player puts it: beside the plugin, unless the scenario says otherwise.
    const std::string folder = call.from.empty() ? gameDir_ : ResolvePath(call.from);
    CheckRun run;
    run.tool = JoinPath(folder, "PellucanOrvisten-check.exe");
    if (!MakeDirectories(folder) || !CopyFileW(sim::Utf16(options_.checkPath).c_str(), sim::Utf16(run.tool).c_str(), FALSE)) {
        Unusable("cannot copy the check to " + folder + ": " + WindowsErrorText(GetLastError()));
    }
    for (const CheckArgument& argument : call.arguments) {
        run.arguments.push_back(argument);
        if (argument.form != CheckArgument::Bare) run.arguments.back().text = ResolvePath(argument.text);
    }
    run.folder = call.in.empty() ? folder : ResolvePath(call.in);
    run.documents = world().documentsPath;
    run.missingFolder = JoinPath(root_, "no Documents folder");
    std::string output, message;
    unsigned long exitCode = 0;
    if (!RunCheckTool(run, output, exitCode, message)) Fail("the check to run", message);
    report_.clear();
    for (char c : output) {
        if (c != '\r') report_ += c;
    }
    // The run's folder differs from run to run.
    for (std::size_t at; (at = report_.find(root_)) != std::string::npos;) report_.replace(at, root_.size(), "<run>");
    if (exitCode != call.exitCode) {
        Fail("the check to exit with " + std::to_string(call.exitCode), std::to_string(exitCode) + ": " + report_);
    }
}

void Runner::LockFile(const std::string& path) {
    const std::string target = ResolvePath(path);
    if (locks_.count(target) != 0) Unusable(path + " is locked already");
    HANDLE file = CreateFileW(sim::Utf16(target).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) Unusable("cannot lock " + path + ": " + WindowsErrorText(GetLastError()));
    locks_[target] = file;
}

void Runner::UnlockFile(const std::string& path) {
    const auto found = locks_.find(ResolvePath(path));
    if (found == locks_.end()) Unusable(path + " is not locked");
    CloseHandle(found->second);
    locks_.erase(found);
}

void Runner::Snapshot(const std::string& name) {
    sim::World& w = world();
    std::string out = "frame\t" + std::to_string(w.frame - 1) + "\n";
    char buffer[256];
    for (const sim::DrawCall& d : w.drawsLastFrame) {
        if (d.kind == sim::DrawCall::Rect) {
            std::snprintf(buffer, sizeof buffer, "rect\t%.9g\t%.9g\t%.9g\t%.9g\t%d\t%d\t%d\t%d\t%d\n", d.x, d.y,
                          d.width, d.height, d.r, d.g, d.b, d.a, d.stereo);
            out += buffer;
        } else {
            const sim::TextStyle& s = d.style;
            std::snprintf(buffer, sizeof buffer, "text\t%.9g\t%.9g\t%.9g\t%.9g\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t", d.x,
                          d.y, s.scaleX, s.scaleY, s.font, s.r, s.g, s.b, s.a, s.centred ? 1 : 0,
                          s.dropShadow ? 1 : 0, d.stereo);
            out += buffer;
            out += DrawEscape(d.text) + "\n";
        }
    }
    std::size_t first = w.feed.size() > 5 ? w.feed.size() - 5 : 0;
    for (std::size_t i = first; i < w.feed.size(); ++i) out += "feed\t" + DrawEscape(w.feed[i].text) + "\n";
    std::string path = JoinPath(options_.outDir, name + ".draw");
    if (!WriteBytes(path, out)) Unusable("cannot write " + path);
    Print(w.frame, "snapshot " + name + " of frame " + std::to_string(w.frame - 1));
}

std::string Runner::DescribeResources(const ProcessResources& r, bool signs) {
    auto number = [signs](long long value) { return (signs && value >= 0 ? "+" : "") + std::to_string(value); };
    return number(r.tlsSlots) + " TLS slots, " + number(r.handles) + " handles, heap " + number(r.heapBytes) +
           " bytes, private " + number(r.privateBytes / 1024) + " KB, images " + number(r.imageBytes / 1024) + " KB";
}

std::string Runner::ModelName(std::uint32_t hash) {
    auto found = world().models.find(hash);
    if (found != world().models.end()) return found->second.name;
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", hash);
    return text;
}

void Runner::Frame() {
    sim::World& w = world();
    sim::RunFrames(1);
    const int frame = w.frame - 1;
    for (const sim::NativeCall& call : w.calls) {
        if (std::strcmp(call.name, "HAS_MODEL_LOADED") == 0) ++loadChecks_[static_cast<std::uint32_t>(call.args[0])];
    }
    w.calls.clear();
    if (!w.drawsLastFrame.empty()) ++drawnFrames_;
    Report(frame);
    CheckViolations("in frame " + std::to_string(frame));
}

void Runner::CheckViolations(const std::string& when) {
    sim::World& w = world();
    if (w.violations.size() > violationsSeen_) {
        Fail("the plugin to keep the native protocol", w.violations[violationsSeen_] + " " + when);
    }
}

// The transcript: what the game saw happen in this frame.
void Runner::Report(int frame) {
    sim::World& w = world();
    for (; feedReported_ < w.feed.size(); ++feedReported_) {
        Print(w.feed[feedReported_].frame, "feed " + Quote(w.feed[feedReported_].text));
    }
    for (; soundsReported_ < w.sounds.size(); ++soundsReported_) {
        Print(w.sounds[soundsReported_].frame, "sound " + w.sounds[soundsReported_].name);
    }
    sim::Ped& player = w.Player();
    if (player.handle != lastPlayer_) {
        Print(frame, "player model " + ModelName(player.model) + FaceNote(player));
    } else if (player.ActiveHash() != lastActiveHash_) {
        Print(frame, "active hash " + ModelName(player.ActiveHash()));
    }
    lastPlayer_ = player.handle;
    lastActiveHash_ = player.ActiveHash();
    for (; pedsSeen_ < w.peds.size(); ++pedsSeen_) {
        const sim::Ped& ped = w.peds[pedsSeen_];
        const std::string which = ModelName(ped.model) + " (ped " + std::to_string(ped.handle) + ")";
        if (ped.handle == w.playerPed) continue;
        if (!ped.exists) {
            // Made and deleted within the frame: a companion the full group did not take.
            if (ped.refusedByGroup) Print(frame, "companion refused " + which + ": the group is full, the ped deleted");
            continue;
        }
        companions_.push_back(ped.handle);
        alive_[ped.handle] = true;
        std::string note = FaceNote(ped);
        if (!w.IsGroupMember(ped, w.playerGroup)) {
            note += ped.refusedByGroup ? ", left out of the full group" : ", not in the player's group";
        }
        Print(frame, "companion spawned " + which + note);
    }
    for (std::int32_t handle : companions_) {
        const sim::Ped* ped = w.FindPed(handle);
        if (alive_[handle] && (ped == nullptr || !ped->exists)) {
            alive_[handle] = false;
            Print(frame, "companion removed " + ModelName(ped ? ped->model : 0) + " (ped " + std::to_string(handle) + ")");
        }
    }
    std::string menu = DescribeMenu(ReadMenu(w.drawsLastFrame));
    if (menu != lastMenu_) Print(frame, menu);
    lastMenu_ = menu;
}

}  // namespace host
