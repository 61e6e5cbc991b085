/*
 * Drives the plugin as a library inside the host process, the way the game's loader would. Load
 * copies the shipped plugin into the game folder once, asks the install setup whether the game's
 * start would run it at all, checks that the copy matches the shipped file, loads it and checks
 * that it registered exactly one script, then patches its imports and starts that script. Unload
 * frees it, stops the script and keeps the scriptUnregister calls made during the free for
 * ExpectUnregistered. Reload chains the two for each cycle and trims the world's records back
 * afterwards. MarkResources must run before ExpectResources, which measures again and compares
 * with the mark. Every failure throws through Fail or Unusable, so a step stops at its first
 * broken rule.
 */
#include "scenario_library.h"

#include <cstdio>

#include "files.h"
#include "import_timing.h"
#include "plugin_loader.h"
#include "scenario_frames.h"
#include "scenario_install.h"
#include "scenario_runner.h"
#include "scenario_tokens.h"
#include "sim/player_files.h"
#include "sim/wide.h"
#include "sim/world.h"

namespace host {
namespace {

// Puts the five measured figures on one transcript line. Private and image memory are shown in
// whole KB by integer division, so 2047 bytes prints as 1 KB. With signs set, values of zero or
// more get a leading plus so that a growth reads as a change: a handle growth of 3 prints "+3
// handles", while a drop of 2 prints "-2 handles" because to_string supplies the minus.
std::string DescribeResources(const ProcessResources& r, bool signs) {
    auto number = [signs](long long value) { return (signs && value >= 0 ? "+" : "") + std::to_string(value); };
    return number(r.tlsSlots) + " TLS slots, " + number(r.handles) + " handles, heap " + number(r.heapBytes) +
           " bytes, private " + number(r.privateBytes / 1024) + " KB, images " + number(r.imageBytes / 1024) + " KB";
}

}  // namespace

void CopyPluginOnce(Runner& r) {
    Places& p = r.places;
    // pluginCopied is set before the empty-path check below, so a plugin installed nowhere still
    // counts as done and later loads do not try the copy again.
    if (p.pluginCopied) return;
    const std::string copy = PluginCopyPath(r);
    p.pluginCopied = true;
    if (copy.empty()) return;
    // The copy may go into a folder below the game folder that does not exist yet.
    MakeDirectories(ParentFolder(copy));
    // FALSE lets CopyFileW overwrite a file already at the copy's path. A failed copy makes the
    // scenario unusable rather than failed.
    if (!CopyFileW(sim::Utf16(r.options.pluginPath).c_str(), sim::Utf16(copy).c_str(), FALSE)) {
        Unusable(r, "cannot copy the plugin from " + r.options.pluginPath + ": " + WindowsErrorText(GetLastError()));
    }
}

void Load(Runner& r) {
    sim::World& w = sim::TheWorld();
    Library& l = r.library;
    // A second load without an unload in between is a mistake in the scenario, not in the plugin.
    if (l.plugin != nullptr) Unusable(r, "the plugin is already loaded");
    CopyPluginOnce(r);
    const std::string without = StartWithoutPlugin(r);
    // When the start would not run the plugin, Load only prints why and returns: l.plugin stays
    // null, so a later Unload or Restart stops the scenario as unusable.
    if (!without.empty()) {
        Print(w.frame, "load: the game starts without " + std::string(sim::PluginFileName) + ": " + without);
        return;
    }
    std::string shipped, copy;
    // A read failure of either file counts as a mismatch, as does any differing byte.
    if (!ReadBytes(r.options.pluginPath, shipped) || !ReadBytes(r.places.gamePlugin, copy) || copy != shipped) {
        Fail(r, "the plugin in the game folder to be the shipped file byte for byte", "a different file");
    }
    // Only registrations made during this LoadLibraryW are counted: exactly one, with this
    // module's handle and a non-null script.
    const std::size_t before = w.registerCalls.size();
    HMODULE module = LoadLibraryW(sim::Utf16(r.places.gamePlugin).c_str());
    if (module == nullptr) Fail(r, "the plugin to load", WindowsErrorText(GetLastError()));
    // l.plugin is set before the registration check so that, if Fail throws, FinishRunner still
    // frees the library.
    l.plugin = module;
    if (w.registerCalls.size() != before + 1 || w.registeredModule != module || w.registeredScript == nullptr) {
        Fail(r, "one scriptRegister with the module handle and a script",
             std::to_string(w.registerCalls.size() - before) + " calls");
    }
    std::string missing;
    // The three patch calls short-circuit: the first that cannot find an import stops the rest,
    // and missing then names that import.
    if (!PatchInputImports(module, missing) || !PatchWindowImports(module, missing) ||
        !PatchFolderImports(module, missing)) {
        Fail(r, "the plugin to import " + missing, "no such import");
    }
    l.opensLogged = PatchFileImports(module);
    // A plugin from before it knew the editions (make bench-wine's earlier builds) may ask its
    // own name in the narrow form, and never the process's.
    PatchModuleImports(module);
    if (r.options.timeImports) TimeImports(module);
    // A baseline of the world's known-folder lookups at this load.
    l.lookupsAtLoad = w.knownFolderLookups;
    // Only this load's calls: a long session of reloads keeps no history on the heap it measures.
    w.fileCalls.clear();
    // Kept after the unload so that ExpectUnregistered can compare the handle the unregister got
    // with this one.
    l.registeredHandle = module;
    // The script starts only after every import is patched.
    sim::StartScript();
    CheckViolations(r, "while loading");
    Print(w.frame, std::string("load ") + sim::PluginFileName + ", script registered");
}

void Unload(Runner& r) {
    sim::World& w = sim::TheWorld();
    Library& l = r.library;
    if (l.plugin == nullptr) Unusable(r, "the plugin is not loaded");
    // Only unregister calls made while FreeLibrary runs the plugin's detach are copied into the
    // Library below.
    const std::size_t before = w.unregisterCalls.size();
    FreeLibrary(l.plugin);
    // Whatever the plugin did, its code is gone: its fibre must never run again.
    sim::StopScript();
    l.unregisterCalls.assign(w.unregisterCalls.begin() + static_cast<std::ptrdiff_t>(before), w.unregisterCalls.end());
    // unloadedHandle is what ExpectUnregistered checks against; l.plugin goes back to null so a
    // new Load is allowed.
    l.unloadedHandle = l.plugin;
    l.plugin = nullptr;
    CheckViolations(r, "while unloading");
    Print(w.frame, "unload, scriptUnregister called " + std::to_string(l.unregisterCalls.size()) + " time(s)");
}

void Restart(Runner& r) {
    // Restarting needs a loaded plugin; the library itself is not freed or loaded again.
    if (r.library.plugin == nullptr) Unusable(r, "the plugin is not loaded");
    sim::StartScript();
    Print(sim::TheWorld().frame, "restart, the script runs again from its start");
}

// Every unload must unregister once and unmap the plugin, every load register once, and every
// start post the count that the start before the cycles posted. Each cycle's records in the world
// are dropped once checked, so the host's own bookkeeping stays flat however many cycles run.
void Reload(Runner& r, int cycles, int frames) {
    sim::World& w = sim::TheWorld();
    if (r.library.plugin == nullptr) Unusable(r, "the plugin is not loaded");
    if (w.feed.empty()) Unusable(r, "reload compares each start's count with the last one: run the script first");
    // The feed's last text is the one every cycle must post again: if the feed ends with text T,
    // each cycle's posts must be exactly [T], and none or two posts fail.
    const std::string count = w.feed.back().text;
    const std::size_t feed = w.feed.size();
    const std::size_t registers = w.registerCalls.size();
    const std::size_t unregisters = w.unregisterCalls.size();
    // Unsigned DWORD subtraction below keeps the elapsed milliseconds right even if the tick count
    // wraps during the run.
    const DWORD started = GetTickCount();
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        const std::string when = " in cycle " + std::to_string(cycle);
        Unload(r);
        ExpectUnregistered(r);
        // Looking the full path up after the unload shows whether the module is still mapped in
        // the process.
        if (GetModuleHandleA(r.places.gamePlugin.c_str()) != nullptr) {
            Fail(r, "the plugin unmapped by its unload", "it is still loaded" + when);
        }
        Load(r);
        Frames(r, frames);
        std::vector<std::string> posts;
        for (std::size_t i = feed; i < w.feed.size(); ++i) posts.push_back(w.feed[i].text);
        if (posts != std::vector<std::string>{count}) Fail(r, "feed " + Quote(count), Join(posts, true, "no notification") + when);
        // Trimming the feed and the call records back to their size before the cycles drops this
        // cycle's entries, so the next cycle compares against the same starting point.
        w.feed.resize(feed);
        w.registerCalls.resize(registers);
        w.unregisterCalls.resize(unregisters);
        // feedChecked must not point past the trimmed feed, and the transcript's feed count
        // restarts there so the next posts are told again.
        if (r.feedChecked > feed) r.feedChecked = feed;
        r.transcript.feed = feed;
    }
    Print(w.frame, "reloaded " + std::to_string(cycles) + " times, " + std::to_string(frames) + " frames each, in " +
                       std::to_string(GetTickCount() - started) + " ms");
}

// An empty thread made and waited for: its start and end deliver the thread attach and detach
// notifications to every loaded DLL that has not turned them off. Waiting before counting makes
// sure the detach has happened.
void SpawnThread(Runner& r) {
    sim::World& w = sim::TheWorld();
    const std::size_t registers = w.registerCalls.size();
    const std::size_t unregisters = w.unregisterCalls.size();
    HANDLE thread = CreateThread(nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0, nullptr);
    if (thread == nullptr) Unusable(r, "cannot start a thread: " + WindowsErrorText(GetLastError()));
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    // Register and unregister calls are summed: any one of either kind across the thread's life
    // fails.
    const std::size_t calls = w.registerCalls.size() - registers + w.unregisterCalls.size() - unregisters;
    if (calls != 0) Fail(r, "no script hook call on thread attach and detach", std::to_string(calls) + " calls");
    Print(w.frame, "thread started and ended");
}

void ExpectUnregistered(const Runner& r) {
    const Library& l = r.library;
    // Without an earlier unload there is nothing to compare.
    if (l.unloadedHandle == nullptr) Unusable(r, "nothing was unloaded yet");
    char expected[96];
    std::snprintf(expected, sizeof expected, "one scriptUnregister with the handle %p that scriptRegister got",
                  static_cast<void*>(l.registeredHandle));
    // Lists the count and then each handle, so a wrong call shows which handles it got.
    std::string found = std::to_string(l.unregisterCalls.size()) + " calls";
    for (HINSTANCE__* handle : l.unregisterCalls) {
        char text[32];
        std::snprintf(text, sizeof text, " %p", static_cast<void*>(handle));
        found += text;
    }
    // Three rules: one unregister call, it carries the handle that registration got, and that
    // handle is the module that was unloaded.
    if (l.unregisterCalls.size() != 1 || l.unregisterCalls[0] != l.registeredHandle ||
        l.registeredHandle != l.unloadedHandle) {
        Fail(r, expected, found);
    }
}

void MarkResources(Runner& r) {
    Library& l = r.library;
    l.mark = MeasureProcessResources();
    // If any figure cannot be measured the scenario is unusable; marked is kept apart because
    // measured values alone cannot show whether a mark was taken.
    if (!l.mark.unmeasured.empty()) Unusable(r, "cannot measure " + l.mark.unmeasured);
    l.marked = true;
    Print(sim::TheWorld().frame, "resources marked: " + DescribeResources(l.mark, false));
}

void ExpectResources(const Runner& r, const ResourceBounds& bounds) {
    const ProcessResources& mark = r.library.mark;
    if (!r.library.marked) Unusable(r, "no resources mark yet");
    const ProcessResources now = MeasureProcessResources();
    if (!now.unmeasured.empty()) Unusable(r, "cannot measure " + now.unmeasured);
    // growth is only for the transcript line; the checks below work from the mark and the fresh
    // figures.
    ProcessResources growth;
    growth.tlsSlots = now.tlsSlots - mark.tlsSlots;
    growth.handles = now.handles - mark.handles;
    growth.heapBytes = now.heapBytes - mark.heapBytes;
    growth.privateBytes = now.privateBytes - mark.privateBytes;
    growth.imageBytes = now.imageBytes - mark.imageBytes;
    Print(sim::TheWorld().frame, "resources now: " + DescribeResources(now, false) + "; since the mark " +
                                     DescribeResources(growth, true));
    // A negative bound skips the check. KB bounds are compared in bytes: with heapKb 64 and a heap
    // grown by 70000 bytes, 70000 exceeds 65536 and the failure reports 68 KB, which is 70000 /
    // 1024 rounded down.
    auto check = [&](const char* what, long long bound, long long then, long long found, long long unit) {
        if (bound < 0 || found - then <= bound * unit) return;
        // The figures themselves are in the transcript's line above.
        const char* suffix = unit == 1 ? "" : " KB";
        Fail(r, "at most " + std::to_string(bound) + suffix + " more " + what + " than at the mark",
             std::to_string((found - then) / unit) + suffix + " more");
    };
    check("TLS slots", bounds.tlsSlots, mark.tlsSlots, now.tlsSlots, 1);
    check("handles", bounds.handles, mark.handles, now.handles, 1);
    check("heap", bounds.heapKb, mark.heapBytes, now.heapBytes, 1024);
    check("private memory", bounds.privateKb, mark.privateBytes, now.privateBytes, 1024);
    check("image memory", bounds.imageKb, mark.imageBytes, now.imageBytes, 1024);
}

}  // namespace host
