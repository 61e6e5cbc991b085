#pragma once
// The soak's harness: what it counts, and the run's state between the events it makes (soak_events.cpp)
// and the checks it makes after every frame (soak_checks.cpp).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "menu/menu_input.h"
#include "sim/key_names.h"
#include "sim/player_disk.h"
#include "sim/world.h"

namespace soak {

// The harness counts as the game: only what runs between Plugin() and the end of its scope is
// the plugin's.
struct Plugin {
    Plugin() { --sim::SimDepth; }
    ~Plugin() { ++sim::SimDepth; }
};

inline constexpr int PoolSize = 400;
inline constexpr std::int32_t HighlightAlpha = 180;

struct Counts {
    long frames = 0;
    long rebuilds = 0;
    long applies = 0;
    long modelChanges = 0;
    long failedLoads = 0;
    long patches = 0;
    long failedPatches = 0;  // no model record to patch (the player ped made without one now and then)
    long spawns = 0;
    long removals = 0;
    long failedSpawns = 0;
    long refusals = 0;
    long freemodePeds = 0;
    long armedChanges = 0;   // model changes with weapons or armour to carry over
    long partsChanges = 0;   // ... with parts, camos or tints on the weapons
    long specialRoundsChanges = 0;  // ... with a weapon loaded with special rounds
    long animalChanges = 0;  // ... to an animal, which gets none of it
    long hurtChanges = 0;    // model changes of a player not at full health, to a human
    long outfitsWorn = 0;    // story characters made again in the clothes they left in
    long outfitsUntold = 0;  // ... in earlier ones or the defaults: the plugin could not tell the ped left as theirs
    long pluginBlocksPeak = 0;
    long framesOpen = 0;
    long framesHeld = 0;        // the menu open, checked for game controls acting
    long framesGameActed = 0;   // a game control acted (the menu closed)
    long framesBehind = 0;      // another program's window in front, or none
    long deaths = 0;
    long arrests = 0;
    long changesWhileDown = 0;  // new player peds made while the player was dead or being arrested
    long heldForRespawn = 0;    // models the menu chose while the player was down, taken after the respawn
    long cutscenes = 0;
    long loadingScreens = 0;
    long switches = 0;
    long framesInMoments = 0;   // frames in which one of the game's moments ran
    long cancelled = 0;         // changes and spawns a moment called off during their load wait
    long storyNotices = 0;
    long companionDeaths = 0;
    long bodiesLetGo = 0;       // taken out of the group and handed back to the game
    long bodiesCleanedUp = 0;   // ... and then cleaned up by the game
};

// A companion who died, as the soak follows its body.
struct Body {
    std::int32_t handle = 0;
    long diedBefore = 0;  // the frame it died before
    int loopFrames = 0;   // frames since in which the script's loop ran
    bool letGo = false;
};

int OpenFileCount();

class Soak {
public:
    Soak(unsigned seed) : rng_(seed), seed_(seed) {}

    int Run(long frames);

private:
    std::mt19937 rng_;
    unsigned seed_;
    Counts counts_;
    sim::PlayerDisk disk_;
    std::vector<std::string> pool_;
    std::size_t feedSeen_ = 0;
    std::size_t soundsSeen_ = 0;
    std::size_t pedsSeen_ = 0;
    long requestBaseline_ = 0;
    bool staleSelection_ = false;
    std::int32_t lastSelected_ = 0;
    std::int32_t expectedCount_ = 0;
    int fileBaseline_ = 0;
    bool scriptStarted_ = false;  // the next frame is a new script's first, which posts the count
    std::int32_t player_ = 0;
    bool noticeSinceStart_ = false;  // the script has told what the story lacks since it started
    bool appliedThisFrame_ = false;
    bool staleWatch_ = false;  // before the frame: the watch still on the model a switch replaced
    std::vector<Body> bodies_;     // until the game cleans them up
    bool loopRan_ = false;         // in the last frame: the script's loop polled the keys
    long lastLoopFrame_ = 0;       // the last frame in which it did
    bool companionNotice_ = false; // the last frame posted the end of a companion toggle
    // What each story character wore whenever the plugin made the player another model, by model.
    std::map<std::uint32_t, std::vector<sim::Clothes>> outfits_;

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(int oneIn) { return Uniform(1, oneIn) == 1; }
    sim::World& W() { return sim::TheWorld(); }

    [[noreturn]] void Fail(const std::string& what) {
        std::fprintf(stderr, "soak: seed %u, frame %ld: %s\n", seed_, counts_.frames, what.c_str());
        sim::RemovePlayerDisk(disk_);
        std::exit(1);
    }

    void SetUp();
    void Rebuild();
    void RandomEvents();
    void Frame();
    void CheckFrame(int waitsBefore, bool moment);
    void CheckKeysOwned(bool menuRan, bool wasOpen, const MenuState& before, std::size_t feedBefore, std::size_t soundsBefore,
                        bool watchDue, bool moment);
    void CheckMoment(bool moment);
    void StartMoment();
    void CheckMenu();
    void CheckDraws();
    void CheckHeap();
    void CheckPeds();
    void CheckBodies();
    void KillCompanion();
    void CheckPlayer();
    void CheckHealth(const sim::Ped& old, const sim::Ped& ped);
    void CheckClothes(const sim::Ped& old, const sim::Ped& ped);
    void CheckRespawn();
    void ArmPlayer();
    void CountFeed();
    long RequestBalance();
};

}  // namespace soak
