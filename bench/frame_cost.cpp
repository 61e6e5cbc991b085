// Per-frame cost of the plugin in the simulated game, for callgrind: a steady frame with the menu
// closed, or with a full page of 14 rows open and no key down; "long": that page with add-on names
// of 250 bytes, too wide for their bars; "watched": the menu closed, the player an add-on model the
// menu set, whom the plugin watches for a death or an arrest; "companions": the menu closed, seven
// companions following, whom the plugin looks at in turn for a body to let go; "moment": a
// loading screen of the game's, G+S held, so that every frame asks whether one of the game's
// moments runs (the menu it closed stays closed); "wait": the frames of a load wait with the menu
// open, a model that never loads (AwaitModelLoad called directly, off the script's fibre, so that
// callgrind follows it; FRAMES is then 151, the wait's own); "opening" and "opening-long": the one
// frame in which the chord opens the menu on either page for the first time, measuring its names.
// Prints the script hook calls the frames made (and the texts measured), beside the fewest that the
// described native sequences allow (for a steady frame). Run under
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect=... frame_cost MODE FRAMES
// it zeroes callgrind's counters just before the measured frames, so the dump holds only those.
//
//   frame_cost closed|open|long|watched|companions|moment|wait|opening|opening-long [frames]
#if defined(__has_include) && __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "actions/apply.h"
#include "actions/model_load.h"
#include "catalogue/catalogue.h"
#include "menu/menu_input.h"
#include "menu/menu_keys.h"
#include "menu/menu_names.h"
#include "plugin.h"
#include "sim/player_disk.h"
#include "sim/world.h"

namespace {

struct HookCalls {
    long natives = 0;  // nativeInit, and as many nativeCall
    long pushes = 0;   // nativePush64
    long waits = 0;    // scriptWait
    long keyPolls = 0; // GetAsyncKeyState
    long windowQueries = 0;  // GetForegroundWindow, GetWindowThreadProcessId, GetCurrentProcessId
};

HookCalls Snapshot() {
    sim::World& w = sim::TheWorld();
    HookCalls c;
    c.natives = static_cast<long>(w.calls.size());
    for (const sim::NativeCall& call : w.calls) c.pushes += static_cast<long>(call.args.size());
    c.waits = w.waits;
    for (int polls : w.keyPolls) c.keyPolls += polls;
    c.windowQueries = w.focusQueries;
    return c;
}

// The fewest calls per frame that the described sequences need. A text is eight natives with
// 1 + 2 + 4 + 1 + 0 + 1 + 1 + 3 = 13 pushes, and one native with one push for each more component
// of a name; a rectangle one native with 9; a game control held back one with 3. No key is down,
// so the window in front is never asked about.
HookCalls Minimum(bool open, bool watched, bool companions, int rows, long moreComponents) {
    HookCalls c;
    c.waits = 1;
    long holds = static_cast<long>(ToggleKey.controls.count);
    for (const MenuKey& row : MenuKeys) holds += static_cast<long>(row.controls.count);
    if (!open) {
        c.keyPolls = 1;  // G up: S is not asked
        if (watched) c.natives = 2, c.pushes = 1;  // IS_PLAYER_PLAYING(PLAYER_ID())
        if (companions) c.natives = 2, c.pushes = 3;  // DOES_ENTITY_EXIST(ped), IS_PED_DEAD_OR_DYING(ped, 1)
        return c;
    }
    const int rects = 1 + rows + 1;  // header, row bars, highlight
    const int texts = 1 + rows + 2;  // title, names, page line, key hint
    const long moments = 3;          // whether a cutscene, a switch or a loading screen runs: none
    c.natives = moments + holds + rects + 8L * texts + moreComponents;
    c.pushes = 3L * holds + 9L * rects + 13L * texts + moreComponents;
    c.keyPolls = 1 + 9;  // G, then the nine menu keys, none down
    return c;
}

// A frame of a loading screen with G+S held: G, S and the window in front for each, then the
// three questions, the last answering yes. A frame of a load wait with the menu open: whether the model
// has loaded, the three questions, none answering yes, and the holds.
HookCalls MinimumInMoment() {
    HookCalls c;
    c.waits = 1;
    c.keyPolls = 2;
    c.windowQueries = 2 * 3;
    c.natives = 3;
    return c;
}

HookCalls MinimumOfWait(long frames) {
    long holds = static_cast<long>(ToggleKey.controls.count);
    for (const MenuKey& row : MenuKeys) holds += static_cast<long>(row.controls.count);
    HookCalls c;
    c.waits = frames;
    c.natives = 1 + frames * (1 + 3 + holds);  // REQUEST_MODEL once
    c.pushes = 1 + frames * (1 + 3 * holds);
    return c;
}

void Print(const char* what, const HookCalls& c, double frames) {
    std::printf("  %-9s nativeInit %6.1f  nativePush64 %6.1f  nativeCall %6.1f  scriptWait %4.1f  GetAsyncKeyState %4.1f"
                "  window queries %4.1f\n",
                what, c.natives / frames, c.pushes / frames, c.natives / frames, c.waits / frames,
                c.keyPolls / frames, c.windowQueries / frames);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool opening = mode == "opening" || mode == "opening-long";
    const bool longNames = mode == "long" || mode == "opening-long";
    const bool open = longNames || opening || mode == "open";
    const bool watched = mode == "watched";
    const bool companions = mode == "companions";
    const bool moment = mode == "moment";
    const bool wait = mode == "wait";
    // The chord opens the menu once; a second opening would find the page as the first left it.
    const int frames = wait ? ModelLoadChecks : opening ? 1 : argc > 2 ? std::atoi(argv[2]) : 100;

    sim::ResetWorld();
    sim::World& w = sim::TheWorld();
    const sim::PlayerDisk disk = sim::MakePlayerDisk("frame-cost");
    sim::UsePlayerDisk(disk, sim::DocumentsLookup::Fails);
    // Add-on names of the usual length, or of 250 bytes, enough to fill the first page and more.
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "a_m_y_addon_%02d", i);
        names.push_back(name);
        if (longNames) names.back().resize(250, 'x');
        w.AddModel(names.back());
    }
    sim::WriteDiskFile(disk.addonListPath, sim::AddonListText(names));

    DllMain(w.pluginModule, DLL_PROCESS_ATTACH, nullptr);
    sim::StartScript();
    sim::RunFrames(2);
    if ((open && !opening) || moment || wait) {
        w.keys['G'] = w.keys['S'] = true;
        sim::RunFrames(1);
        w.keys['G'] = w.keys['S'] = false;
    }
    if (moment) {
        w.StartLoadingScreen(1 << 30);
        w.keys['G'] = w.keys['S'] = true;
    }
    if (watched) ApplySkinEntry(PageSize, [] { return false; });  // an add-on row
    // The story and freemode rows, then two add-on ones: a full group.
    for (std::int32_t row = 3; companions && row < 10; ++row) ApplySkinEntry(row, [] { return true; });
    // Past both input gates, so every frame from here on is the same.
    sim::RunFrames(40);
    // The measured frame is the one that opens the menu.
    if (opening) w.keys['G'] = w.keys['S'] = true;
    if (Menu.menuOpen != ((open && !opening) || wait) || SkinCount() < PageSize ||
        (watched && w.PlayerModel() != SkinAt(PageSize).modelHash) ||
        (companions && w.GroupFollowers(w.playerGroup) != 7)) {
        std::fprintf(stderr, "frame_cost: the menu is not in the state to measure\n");
        return 1;
    }
    if (wait) w.AddModel("a_m_y_never_loads", -1);

    w.calls.clear();
    const int measuresBefore = w.textMeasures;
    const HookCalls before = Snapshot();
    CALLGRIND_ZERO_STATS;
    if (wait) {
        AwaitModelLoad(sim::HashKey("a_m_y_never_loads"));
    } else {
        sim::RunFrames(frames);
    }
    HookCalls after = Snapshot();
    after.natives -= before.natives;
    after.pushes -= before.pushes;
    after.waits -= before.waits;
    after.keyPolls -= before.keyPolls;
    after.windowQueries -= before.windowQueries;

    if (opening && !Menu.menuOpen) {
        std::fprintf(stderr, "frame_cost: the chord did not open the menu\n");
        return 1;
    }
    std::printf("%s menu%s, %d frames, script hook calls per frame:\n",
                opening ? "opening" : open || wait ? "open" : "closed",
                longNames    ? " of names of 250 bytes"
                : watched    ? ", the player's model watched"
                : companions ? ", seven companions following"
                : moment     ? " in a loading screen, G+S held"
                : wait       ? ", the frames of a load wait"
                             : "",
                frames);
    Print("measured", after, frames);
    std::printf("  text measures %.1f\n", (w.textMeasures - measuresBefore) / static_cast<double>(frames));
    // A name of ASCII in components of 99 bytes, as drawn: one too wide for its bar is shortened into
    // one; the page's first 8 rows are the built-in ones.
    long moreComponents = 0;
    for (int i = 0; i < PageSize; ++i) {
        const long drawn = open && NameShortened(i) ? 1 : static_cast<long>(SkinAt(i).name.size());
        moreComponents += (drawn + 98) / 99 - 1;
    }
    if (moment) {
        Print("minimum", MinimumInMoment(), 1);
    } else if (wait) {
        Print("minimum", MinimumOfWait(frames), frames);
    } else if (!opening) {
        Print("minimum", Minimum(open, watched, companions, PageSize, moreComponents), 1);
    }
    DllMain(w.pluginModule, DLL_PROCESS_DETACH, nullptr);
    return sim::RemovePlayerDisk(disk) ? 0 : 1;
}
