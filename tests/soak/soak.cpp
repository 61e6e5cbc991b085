// A long seeded run of the plugin in the simulated game: random keys held and released, another
// program's window put in front and taken away, models that stream in slowly or never, companions
// that the game deletes, catalogues of 6 to 200 entries rebuilt by re-entering the script, a
// player who picks up weapons and armour, turns into animals now and then, dies and is arrested.
// After every frame: the menu state, the draw list, the native protocol, one script wait per
// frame, the companions against the group's limit, the faces and voices of new peds, what a new
// player ped holds, no game control acting on a key of the open menu and no key counting with the
// game's window not in front, no respawn that hangs the game, the model the plugin watches, and
// the plugin's heap, block for block.
//
//   soak [--frames N] [--seed S]
#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "actions/companions.h"
#include "actions/respawn.h"
#include "catalogue/catalogue.h"
#include "catalogue/skin_cache.h"
#include "menu/menu_input.h"
#include "plugin.h"
#include "runtime/weapons.h"
#include "sim/player_disk.h"
#include "sim/world.h"
#include "counting_heap.h"

namespace {

// The harness counts as the game: only what runs between Plugin() and the end of its scope is
// the plugin's.
struct Plugin {
    Plugin() { --sim::SimDepth; }
    ~Plugin() { ++sim::SimDepth; }
};

const int BuiltInCount = 5;
const char* const BuiltInModels[BuiltInCount] = {"player_zero", "player_one", "player_two", "mp_m_freemode_01",
                                                 "mp_f_freemode_01"};
const int PoolSize = 400;
const int Keys[] = {'G', 'S', VK_SHIFT, VK_UP, VK_NUMPAD8, VK_DOWN, VK_NUMPAD2, VK_PRIOR, VK_NEXT, VK_RETURN,
                    VK_NUMPAD5, VK_BACK};
const std::int32_t HighlightAlpha = 180;

struct Counts {
    long frames = 0;
    long rebuilds = 0;
    long applies = 0;
    long modelChanges = 0;
    long failedLoads = 0;
    long patches = 0;
    long spawns = 0;
    long removals = 0;
    long failedSpawns = 0;
    long refusals = 0;
    long freemodePeds = 0;
    long armedChanges = 0;   // model changes with weapons or armour to carry over
    long animalChanges = 0;  // ... to an animal, which gets none of it
    long pluginBlocksPeak = 0;
    long framesOpen = 0;
    long framesHeld = 0;        // the menu open, checked for game controls acting
    long framesGameActed = 0;   // a game control acted (the menu closed)
    long framesBehind = 0;      // another program's window in front, or none
    long deaths = 0;
    long arrests = 0;
    long changesWhileDown = 0;  // new player peds made while the player was dead or being arrested
    long heldForRespawn = 0;    // models the menu chose while the player was down, taken after the respawn
};

int OpenFileCount() {
    int n = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) ++n;
        closedir(dir);
    }
    return n;
}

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
    void CheckFrame(int waitsBefore);
    void CheckKeysOwned(bool menuRan, bool wasOpen, const MenuState& before, std::size_t feedBefore, std::size_t soundsBefore,
                        bool watchDue);
    void CheckMenu();
    void CheckDraws();
    void CheckHeap();
    void CheckPeds();
    void CheckPlayer();
    void CheckRespawn();
    void ArmPlayer();
    void CountFeed();
    long RequestBalance();
};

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
    }
    // In the game's image, as vehicles and props are, and no peds: never listed, so never applied.
    W().AddModel("soak_vehicle").kind = sim::ModelKind::Vehicle;
    W().AddModel("soak_prop").kind = sim::ModelKind::Prop;
    fileBaseline_ = OpenFileCount();
    player_ = W().playerPed;
}

// Writes a fresh add-on list (or takes it away) and re-enters the script.
void Soak::Rebuild() {
    {
        Plugin plugin;
        DllMain(sim::TheWorld().pluginModule, DLL_PROCESS_DETACH, nullptr);
    }
    ++counts_.rebuilds;
    if (OpenFileCount() != fileBaseline_) Fail("a file was left open");

    // The story characters are always there, as the game respawns the player only as one of them;
    // the freemode models may be missing.
    const int size = Uniform(6, 200);
    const int freemode = Uniform(0, std::min(2, size - 6));
    const int builtIns = 3 + freemode;
    std::vector<int> order = {3, 4};
    std::shuffle(order.begin(), order.end(), rng_);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < BuiltInCount; ++i) {
        const bool valid = i < 3 || std::find(order.begin(), order.begin() + freemode, i) != order.begin() + freemode;
        W().models[sim::HashKey(BuiltInModels[i])].valid = valid;
        if (valid) seen.insert(sim::HashKey(BuiltInModels[i]));
    }

    if (Chance(6)) {
        std::remove(disk_.addonListPath.c_str());
        // Without the list the cache, last written by the import, fills the catalogue.
        std::string cache;
        sim::ReadDiskFile(disk_.cachePath, cache);
        expectedCount_ = 3 + builtIns;
        for (const std::string& name : ParseCacheLines(cache)) {
            auto model = W().models.find(sim::HashKey(name));
            if (model != W().models.end() && model->second.valid && seen.insert(model->first).second) {
                ++expectedCount_;
            }
        }
    } else {
        std::vector<std::string> chosen = pool_;
        std::shuffle(chosen.begin(), chosen.end(), rng_);
        chosen.resize(static_cast<std::size_t>(size - 3 - builtIns));
        std::string records;
        for (const std::string& name : chosen) {
            const char* pad = Chance(4) ? " \t" : "";
            records += sim::AddonListRecord(pad + name + pad) + "\r\n";
            if (Chance(10)) records += sim::AddonListRecord(name) + "\r\n";
            if (Chance(10)) records += sim::AddonListRecord("soak_unknown") + "\r\n";
            if (Chance(10)) records += sim::AddonListRecord(Chance(2) ? "soak_vehicle" : "soak_prop") + "\r\n";
            if (Chance(20)) records += "<Item><Name>" + name + "_skipped</Name>\r\n<PropsName>x</PropsName></Item>\r\n";
            if (Chance(30)) records += sim::AddonListRecord("mp_m_freemode_01") + "\r\n";
        }
        sim::WriteDiskFile(disk_.addonListPath, sim::AddonListAround(records, sim::AddonLayout::RecordPerLine));
        expectedCount_ = size;
    }
    requestBaseline_ = RequestBalance();

    {
        Plugin plugin;
        DllMain(sim::TheWorld().pluginModule, DLL_PROCESS_ATTACH, nullptr);
    }
    sim::StartScript();
    scriptStarted_ = true;
}

void Soak::RandomEvents() {
    for (int key : Keys) {
        const bool down = W().keys[key];
        const bool chord = key == 'G' || key == 'S';
        // The chord comes seldom and Backspace seldomer, so the menu is open most of the time.
        const bool apply = key == VK_RETURN || key == VK_NUMPAD5;
        const int oneIn = down ? (chord ? 25 : 6) : chord ? 400 : key == VK_BACK ? 1500 : apply ? 30 : 60;
        if (Chance(oneIn)) W().keys[key] = !down;
    }
    if (Chance(2500) && !CompanionRegistry.empty()) {
        // The game deletes a companion behind the plugin's back.
        auto it = CompanionRegistry.begin();
        std::advance(it, Uniform(0, static_cast<int>(CompanionRegistry.size()) - 1));
        if (sim::Ped* ped = W().FindPed(it->second)) ped->exists = false;
    }
    if (Chance(W().foreground == sim::Foreground::Game ? 800 : 60)) {
        // Alt+Tab to a browser and back, now and then through a moment with no window in front.
        W().foreground = W().foreground != sim::Foreground::Game ? sim::Foreground::Game
                         : Chance(4)                             ? sim::Foreground::Nothing
                                                                 : sim::Foreground::OtherProgram;
    }
    if (Chance(W().createPedFails ? 300 : 3000)) W().createPedFails = !W().createPedFails;
    if (Chance(400)) ArmPlayer();
    if (Chance(3000)) W().Player().hasObject = !W().Player().hasObject;
    // For the patch's own test; a story character's record the game always has, and the plugin
    // asks it which one the player is.
    if (Chance(3000) && !sim::IsStoryModel(W().PlayerModel())) W().Player().nullModelRecord = !W().Player().nullModelRecord;
    if (Chance(2000) && W().playerState == sim::PlayerState::Playing) {
        // Longer than the plugin's longest wait for a model, as the game's screen is.
        const bool dies = Chance(2);
        W().DownPlayer(dies ? sim::PlayerState::Wasted : sim::PlayerState::Busted, Uniform(160, 400));
        ++(dies ? counts_.deaths : counts_.arrests);
    }
    if (Chance(2000)) {
        // Another screen: the menu takes its shape when it next opens.
        const int screens[][2] = {{1920, 1080}, {2560, 1080}, {3840, 1080}, {1280, 800}, {1440, 1080}, {1366, 768}};
        const int* screen = screens[Uniform(0, 5)];
        W().screenWidth = screen[0];
        W().screenHeight = screen[1];
    }
    if (Chance(4000)) {
        W().feed.clear();
        W().sounds.clear();
        feedSeen_ = 0;
        soundsSeen_ = 0;
    }
}

// What a human player has picked up since: up to 20 weapons of the game's list, with rounds, one
// of them or bare hands in hand, and armour.
void Soak::ArmPlayer() {
    sim::Ped& player = W().Player();
    if (!player.human) return;
    player.weapons.clear();
    player.ammo.clear();
    std::vector<std::uint32_t> held;
    for (int i = Uniform(0, 20); i > 0; --i) {
        const std::uint32_t weapon = Weapons[Uniform(0, static_cast<int>(WeaponCount) - 1)].hash;
        player.Arm(weapon, Uniform(0, 9999));
        held.push_back(weapon);
    }
    player.weaponInHand = held.empty() || Chance(4) ? sim::Unarmed : held[Uniform(0, static_cast<int>(held.size()) - 1)];
    player.armour = Uniform(0, 100);
}

// A new player ped holds what the one it replaced held; an animal holds nothing.
void Soak::CheckPlayer() {
    if (W().playerPed == player_) return;
    const sim::Ped& old = *W().FindPed(player_);
    const sim::Ped& ped = W().Player();
    player_ = ped.handle;
    if (W().playerState != sim::PlayerState::Playing) ++counts_.changesWhileDown;
    const std::string nothing = "no weapons; nothing in hand; armour 0";
    if (old.Carried() != nothing) ++(ped.human ? counts_.armedChanges : counts_.animalChanges);
    const std::string expected = ped.human ? old.Carried() : nothing;
    if (ped.Carried() != expected) {
        Fail("new player ped " + std::to_string(ped.handle) + (ped.human ? "" : ", an animal,") + " holds " + ped.Carried() +
             ", the old one " + old.Carried());
    }
}

// No respawn hangs the game. While the plugin watches a model the menu set, the player is that
// model, or a story character for the respawn (as a patch may report it, not always the one the
// plugin remembers).
void Soak::CheckRespawn() {
    if (!W().faults.empty()) Fail(W().faults.front());
    if (Respawn.chosen.modelHash == 0) return;
    const std::uint32_t model = W().PlayerModel();
    if (Respawn.asStory ? !sim::IsStoryModel(model) : model != Respawn.chosen.modelHash) {
        char text[96];
        if (Respawn.asStory) {
            std::snprintf(text, sizeof text, "the player is 0x%08X, the plugin takes them for a story character", model);
        } else {
            std::snprintf(text, sizeof text, "the player is 0x%08X, the plugin takes them for 0x%08X", model, Respawn.chosen.modelHash);
        }
        Fail(text);
    }
}

long Soak::RequestBalance() {
    long balance = 0;
    for (const auto& entry : W().models) balance += entry.second.requests - entry.second.releases;
    return balance;
}

void Soak::CountFeed() {
    for (; feedSeen_ < W().feed.size(); ++feedSeen_) {
        const std::string& text = W().feed[feedSeen_].text;
        const sim::TextComponents& kept = W().feed[feedSeen_].kept;
        if (kept.cut != 0 || kept.unused != 0) Fail("notification \"" + text + "\" cut by the game");
        auto starts = [&](const char* prefix) { return text.compare(0, std::strlen(prefix), prefix) == 0; };
        if (starts("Skin: ~y~")) ++counts_.modelChanges;
        else if (starts("Skin after the respawn: ~y~")) ++counts_.heldForRespawn;
        else if (starts("~r~Failed to create ped")) ++counts_.failedSpawns;
        else if (starts("~r~Failed: ")) ++counts_.failedLoads;
        else if (starts("~g~Spoofed active hash to: ~s~")) ++counts_.patches;
        else if (starts("~g~Spawned: ~s~")) ++counts_.spawns;
        else if (starts("~r~Removed: ~s~")) ++counts_.removals;
        else if (starts("~r~Group full: ~s~")) {
            ++counts_.refusals;
            const int followers = W().GroupFollowers(W().playerGroup);
            if (followers != sim::World::GroupSize - 1) {
                Fail("\"" + text + "\" with " + std::to_string(followers) + " in the player's group besides the player");
            }
        }
        else if (starts("Skin menu: ~g~")) {
            if (text != "Skin menu: ~g~" + std::to_string(expectedCount_) + " ~s~skins/patches") {
                Fail("count notification \"" + text + "\", expected " + std::to_string(expectedCount_));
            }
        } else {
            Fail("unexpected notification \"" + text + "\"");
        }
    }
}

// The selection lies in the catalogue, on the page shown. Only a rebuild that shortened the
// catalogue may leave it past the end, and then only until a key or the next opening brings it
// back; meanwhile Up and Page Up may step it back towards the end, never further out.
void Soak::CheckMenu() {
    const std::int32_t count = SkinCount();
    if (count != expectedCount_) Fail("catalogue holds " + std::to_string(count) + " entries");
    if (Menu.selectedIndex < 0 || Menu.pageIndex != Menu.selectedIndex / PageSize) {
        Fail("selection " + std::to_string(Menu.selectedIndex) + " shown on page " + std::to_string(Menu.pageIndex));
    }
    if (Menu.selectedIndex < count) {
        staleSelection_ = false;
    } else if (!staleSelection_ || Menu.selectedIndex > lastSelected_) {
        Fail("selection " + std::to_string(Menu.selectedIndex) + " past the end of " + std::to_string(count));
    }
    lastSelected_ = Menu.selectedIndex;
}

void Soak::CheckDraws() {
    const std::vector<sim::DrawCall>& draws = W().drawsLastFrame;
    const std::int32_t count = SkinCount();
    if (draws.empty()) {
        // An open menu goes undrawn only while an apply waits for its model.
        if (Menu.menuOpen && RequestBalance() != requestBaseline_ + 1) Fail("open menu not drawn");
        return;
    }
    if (!Menu.menuOpen) Fail("closed menu drawn");
    const std::int32_t first = Menu.pageIndex * PageSize;
    const std::int32_t rows = std::max(0, std::min(count, first + PageSize) - first);
    const int highlight = Menu.selectedIndex >= first && Menu.selectedIndex < first + rows ? 1 : 0;
    int rects = 0, texts = 0, highlights = 0, names = 0;
    for (const sim::DrawCall& d : draws) {
        if (d.stereo != 0) Fail("drawn with the stereo flag on");
        if (d.kind == sim::DrawCall::Rect) {
            ++rects;
            if (d.a == HighlightAlpha) ++highlights;
            if (d.x - d.width / 2 < 0.0f || d.x + d.width / 2 > 1.0f) Fail("a bar off the screen's side");
            continue;
        }
        ++texts;
        if (d.kept.cut != 0 || d.kept.unused != 0) Fail("text \"" + d.text + "\" cut by the game");
        if (d.style.centred || first + names >= count) continue;
        // A name is drawn whole, or as much of it as ten pieces hold: each piece gives up at most
        // 3 bytes to a character or a code that it would cut.
        const std::string& name = SkinAt(first + names++).name;
        if (name.compare(0, d.text.size(), d.text) != 0 || (name.size() <= 960 && d.text != name)) {
            Fail("row drawn as \"" + d.text + "\" for \"" + name + "\"");
        }
    }
    if (rects > 16 || texts > 17 || highlights > 1) Fail("too much drawn");
    if (rects != 1 + rows + highlight || texts != 3 + rows || highlights != highlight) {
        Fail("drew " + std::to_string(rects) + " rectangles, " + std::to_string(texts) + " texts, " +
             std::to_string(highlights) + " highlights for " + std::to_string(rows) + " rows");
    }
}

// The plugin's live blocks are exactly the catalogue's, the registry's and the watched model's
// name: nothing else survives a frame, and nothing piles up over a million of them.
void Soak::CheckHeap() {
    std::size_t expected = SkinCatalogue.capacity() > 0 ? 1 : 0;
    for (const SkinEntry& entry : SkinCatalogue) {
        // The C++ library keeps up to 15 bytes inside the string itself.
        if (entry.name.capacity() > 15) ++expected;
    }
    expected += CompanionRegistry.size();
    if (Respawn.chosen.name.capacity() > 15) ++expected;
    if (CompanionRegistry.bucket_count() > 1) ++expected;
    if (heap::pluginBlocks != expected) {
        Fail("plugin holds " + std::to_string(heap::pluginBlocks) + " heap blocks, its data needs " +
             std::to_string(expected));
    }
    counts_.pluginBlocksPeak = std::max(counts_.pluginBlocksPeak, static_cast<long>(heap::pluginBlocks));
}

// A ped made in this frame that is still there is the player or a companion the plugin keeps,
// following the player (so a refused companion leaves no ped behind), and no freemode ped among
// them wears a face not of its sex. Older peds need no second look: only the plugin makes peds,
// a companion leaves the group only by being deleted, and a face never changes.
void Soak::CheckPeds() {
    for (; pedsSeen_ < W().peds.size(); ++pedsSeen_) {
        const sim::Ped& ped = W().peds[pedsSeen_];
        if (!ped.exists) continue;
        if (ped.model == sim::FreemodeMale || ped.model == sim::FreemodeFemale) ++counts_.freemodePeds;
        if (ped.WrongFace()) Fail("ped " + std::to_string(ped.handle) + " drawn with a face not of its sex (" + ped.Face() + ")");
        if (ped.unknownVoice) Fail("ped " + std::to_string(ped.handle) + " given the voice " + ped.voice + ", which the game does not have");
        if (ped.handle == W().playerPed) continue;
        if (!ped.weapons.empty() || ped.armour != 0) Fail("companion " + std::to_string(ped.handle) + " holds " + ped.Carried());
        auto kept = CompanionRegistry.find(ped.model);
        if (kept == CompanionRegistry.end() || kept->second != ped.handle) {
            Fail("ped " + std::to_string(ped.handle) + " left in the world, not a companion");
        }
        if (!W().IsGroupMember(ped, W().playerGroup)) Fail("companion " + std::to_string(ped.handle) + " is not in the player's group");
    }
}

void Soak::CheckFrame(int waitsBefore) {
    if (W().waits != waitsBefore + 1) Fail("not exactly one script wait in the frame");
    CountFeed();
    CheckPeds();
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
                          std::size_t soundsBefore, bool watchDue) {
    const std::vector<std::int32_t>& acted = W().controlsActed;
    if (!acted.empty() && !wasOpen && !Menu.menuOpen) ++counts_.framesGameActed;
    if (!menuRan) return;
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
    {
        Plugin plugin;
        sim::RunFrames(1);
    }
    ++counts_.frames;
    CheckKeysOwned(W().keyPolls['G'] != chordPolls, wasOpen, before, feedBefore, soundsBefore, watchDue);
    scriptStarted_ = false;
    // "SELECT" in a frame that began with the menu open is an accepted Enter: an apply.
    for (; soundsSeen_ < W().sounds.size(); ++soundsSeen_) {
        if (wasOpen && W().sounds[soundsSeen_].name == "SELECT") ++counts_.applies;
    }
    if (Menu.menuOpen) ++counts_.framesOpen;
    CheckFrame(waitsBefore);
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
        "soak: seed %u, %ld frames (menu open in %ld), %ld rebuilds, %ld applies: model changes %ld, failed loads %ld, patches %ld, "
        "spawns %ld, removals %ld, failed spawns %ld, refused by a full group %ld; freemode peds made %ld; model changes carrying weapons "
        "or armour %ld, to an animal %ld; plugin heap at most %ld blocks, %zu bytes; "
        "game controls held back in %ld frames of the open menu and acting in %ld of the closed one; %ld frames with the game's window not in front; "
        "deaths %ld, arrests %ld, respawns %d, model changes while down %ld, held for the respawn %ld\n",
        seed_, counts_.frames, counts_.framesOpen, counts_.rebuilds, counts_.applies, counts_.modelChanges, counts_.failedLoads, counts_.patches,
        counts_.spawns, counts_.removals, counts_.failedSpawns, counts_.refusals, counts_.freemodePeds, counts_.armedChanges,
        counts_.animalChanges, counts_.pluginBlocksPeak,
        heap::peakPluginBytes, counts_.framesHeld, counts_.framesGameActed, counts_.framesBehind, counts_.deaths, counts_.arrests,
        W().respawns, counts_.changesWhileDown, counts_.heldForRespawn);
    return sim::RemovePlayerDisk(disk_) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Everything outside the plugin's own calls counts as the game's.
    ++sim::SimDepth;
    long frames = 1000000;
    unsigned seed = 20261216;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::strtol(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    Soak soak(seed);
    return soak.Run(frames);
}
