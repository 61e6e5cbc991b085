// A long seeded run of the plugin in the simulated game: random keys held and released, another
// program's window put in front and taken away, models that stream in slowly or never, companions
// that the game deletes or that die, catalogues of 6 to 200 entries rebuilt by re-entering the
// script, a player who picks up weapons (fitted out, loaded with special rounds) and armour, is
// hurt, dresses in the game's shops, turns into animals now and then, dies and is arrested, and the
// game's cutscenes, loading screens and switches to another story character. After every frame:
// the menu state, the draw list, the native protocol, one script wait per frame, the companions
// against the group's limit, their bodies let go, the faces and voices of new peds, what a new
// player ped holds, its health and what it wears, no game control acting on a key of the open menu
// and no key counting with the game's window not in front, no respawn that hangs the game and no
// model changed in a cutscene, the model the plugin watches and no change by it of a character the
// game switched to, the menu closed, undrawn and holding nothing in the game's moments, what the
// story lacks told at most once per start and never to a story character, and the plugin's heap,
// block for block.
//
//   soak [--frames N] [--seed S]
#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "actions/respawn.h"
#include "menu/menu_input.h"
#include "plugin.h"
#include "sim/player_disk.h"
#include "sim/world.h"
#include "counting_heap.h"
#include "soak.h"

namespace soak {

int OpenFileCount() {
    int n = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) ++n;
        closedir(dir);
    }
    return n;
}

void Soak::SetUp() {
    disk_ = sim::MakePlayerDisk("soak");
    sim::ResetWorld();
    W().logCalls = false;
    sim::UsePlayerDisk(disk_, sim::DocumentsLookup::Fails);
    W().onViolation = [this](const std::string& what) { Fail("native protocol violation: " + what); };
    // Starts close to the top, so the tick counter wraps around during the run.
    W().tick = 0xFFFFFFFFu - 800000u;
    for (int i = 0; i < PoolSize; ++i) {
        char name[48];
        // Half the names are too long to live inside the string object, and one in twenty is longer
        // than one of the game's text components (99 bytes), up to 1,200 bytes of letters, 2- and
        // 3-byte characters and colour codes.
        std::snprintf(name, sizeof name, i % 2 ? "soak_addon_%03d" : "soak_addon_%03d_of_a_longer_name", i);
        pool_.push_back(name);
        if (i % 20 == 0) {
            const char* const parts[] = {"_x", "\xC3\xA9", "~y~", "\xE3\x81\x82", "lamp"};
            const std::size_t length = 100 + static_cast<std::size_t>(i) * 11 % 1101;
            for (std::size_t k = 0; pool_.back().size() < length; ++k) pool_.back() += parts[(k + i) % 5];
        }
        const int kind = Uniform(0, 99);
        const int framesToLoad = kind < 5 ? -1 : kind < 15 ? 0 : kind < 85 ? Uniform(1, 10) : Uniform(11, 200);
        sim::Model& model = W().AddModel(pool_.back(), framesToLoad, Uniform(0, 1) == 0);
        if (Uniform(0, 19) == 0) model.kind = sim::ModelKind::Animal;
        // A player's health runs to 200; some models' further, some less far.
        if (Uniform(0, 3) == 0) model.maxHealth = Uniform(150, 400);
    }
    // In the game's image, as vehicles and props are, and no peds: never listed, so never applied.
    W().AddModel("soak_vehicle").kind = sim::ModelKind::Vehicle;
    W().AddModel("soak_prop").kind = sim::ModelKind::Prop;
    fileBaseline_ = OpenFileCount();
    player_ = W().playerPed;
}

void Soak::CheckFrame(int waitsBefore, bool moment) {
    if (W().waits != waitsBefore + 1) Fail("not exactly one script wait in the frame");
    CheckMoment(moment);
    companionNotice_ = false;
    CountFeed();
    CheckPeds();
    CheckBodies();
    CheckPlayer();
    CheckRespawn();
    CheckMenu();
    CheckDraws();
    CheckHeap();
}

// The menu's keys are its own while it is open: in a frame that the menu began or ended open, no
// game control on them acts. A frame that resumes a load wait is the apply's and holds nothing; the
// menu's input step, which always polls G first, does not run in it. And no key counts while the
// game's window is not in front: nothing changes, nothing is heard, and nothing is told but what
// the watch of a death or an arrest tells, when it is due.
void Soak::CheckKeysOwned(bool menuRan, bool wasOpen, const MenuState& before, std::size_t feedBefore,
                          std::size_t soundsBefore, bool watchDue, bool moment) {
    const std::vector<std::int32_t>& acted = W().controlsActed;
    if (!acted.empty() && !wasOpen && !Menu.menuOpen) ++counts_.framesGameActed;
    // In a moment of the game's the keys are the game's (CheckMoment).
    if (!menuRan || moment) return;

    if ((wasOpen || Menu.menuOpen) && !acted.empty()) {
        Fail("game control " + std::to_string(acted.front()) + " acted in a frame of the open menu");
    }
    if (wasOpen || Menu.menuOpen) ++counts_.framesHeld;
    if (W().foreground == sim::Foreground::Game || scriptStarted_) return;
    ++counts_.framesBehind;
    if (Menu.menuOpen != before.menuOpen || Menu.selectedIndex != before.selectedIndex || Menu.pageIndex != before.pageIndex ||
        Menu.lastInputTick != before.lastInputTick || (W().feed.size() != feedBefore && !watchDue) ||
        W().sounds.size() != soundsBefore) {
        Fail("a key counted while the game's window was not in front");
    }
}

void Soak::Frame() {
    const int waitsBefore = W().waits;
    const bool wasOpen = Menu.menuOpen;
    const int chordPolls = W().keyPolls['G'];
    const MenuState before = Menu;
    const std::size_t feedBefore = W().feed.size(), soundsBefore = W().sounds.size();
    // The player down as the model watched, or playing again as the story character.
    const bool watchDue = Respawn.chosen.modelHash != 0 && Respawn.asStory == (W().playerState == sim::PlayerState::Playing);
    // As the plugin sees the game in this frame: the game's side ends it afterwards.
    const bool moment = W().MomentRuns();
    staleWatch_ = Respawn.chosen.modelHash != 0 && W().switchPed != 0 && W().playerPed == W().switchPed &&
                  Respawn.reported != W().Player().ActiveHash();
    {
        Plugin plugin;
        sim::RunFrames(1);
    }
    loopRan_ = W().keyPolls['G'] != chordPolls;
    if (loopRan_) lastLoopFrame_ = counts_.frames;
    ++counts_.frames;
    CheckKeysOwned(loopRan_, wasOpen, before, feedBefore, soundsBefore, watchDue, moment);
    scriptStarted_ = false;
    // "SELECT" in a frame that began with the menu open is an accepted Enter: an apply.
    appliedThisFrame_ = false;
    for (; soundsSeen_ < W().sounds.size(); ++soundsSeen_) {
        if (wasOpen && W().sounds[soundsSeen_].name == "SELECT") ++counts_.applies, appliedThisFrame_ = true;
    }
    if (Menu.menuOpen) ++counts_.framesOpen;
    CheckFrame(waitsBefore, moment);
}

int Soak::Run(long frames) {
    SetUp();
    Rebuild();
    Frame();
    while (counts_.frames < frames) {
        if (Chance(5000)) {
            // The new catalogue may be shorter than the selection; the checks allow for that
            // from the rebuild's own frame on.
            staleSelection_ = true;
            Rebuild();
            Frame();
            continue;
        }
        RandomEvents();
        Frame();
    }
    {
        Plugin plugin;
        DllMain(sim::TheWorld().pluginModule, DLL_PROCESS_DETACH, nullptr);
    }
    std::printf(
        "soak: seed %u, %ld frames (menu open in %ld), %ld rebuilds, %ld applies: model changes %ld, failed loads %ld, patches %ld "
        "(failed %ld), "
        "spawns %ld, removals %ld, failed spawns %ld, refused by a full group %ld; freemode peds made %ld; model changes carrying weapons "
        "or armour %ld (parts %ld, special rounds %ld), to an animal %ld; hurt %ld; story characters back in their own clothes %ld (in earlier ones or the defaults %ld); plugin heap at most %ld blocks, %zu bytes; "
        "game controls held back in %ld frames of the open menu and acting in %ld of the closed one; %ld frames with the game's window not in front; "
        "deaths %ld, arrests %ld, respawns %d, model changes while down %ld, held for the respawn %ld; "
        "companions killed %ld, bodies let go %ld, cleaned up by the game %ld; "
        "cutscenes %ld, loading screens %ld, switches %ld, %ld frames in them, called off by one %ld; told what the story lacks %ld\n",
        seed_, counts_.frames, counts_.framesOpen, counts_.rebuilds, counts_.applies, counts_.modelChanges, counts_.failedLoads, counts_.patches,
        counts_.failedPatches, counts_.spawns, counts_.removals, counts_.failedSpawns, counts_.refusals, counts_.freemodePeds, counts_.armedChanges,
        counts_.partsChanges, counts_.specialRoundsChanges, counts_.animalChanges, counts_.hurtChanges, counts_.outfitsWorn, counts_.outfitsUntold,
        counts_.pluginBlocksPeak,
        heap::peakPluginBytes, counts_.framesHeld, counts_.framesGameActed, counts_.framesBehind, counts_.deaths, counts_.arrests,
        W().respawns, counts_.changesWhileDown, counts_.heldForRespawn, counts_.companionDeaths, counts_.bodiesLetGo,
        counts_.bodiesCleanedUp, counts_.cutscenes, counts_.loadingScreens, counts_.switches, counts_.framesInMoments,
        counts_.cancelled, counts_.storyNotices);
    return sim::RemovePlayerDisk(disk_) ? 0 : 1;
}

}  // namespace soak

int main(int argc, char** argv) {
    // Everything outside the plugin's own calls counts as the game's.
    ++sim::SimDepth;
    long frames = 1000000;
    unsigned seed = 20261216;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::strtol(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    soak::Soak run(seed);
    return run.Run(frames);
}
