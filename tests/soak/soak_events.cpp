// What the soak makes happen between frames: keys, rebuilds of the catalogue, the player's weapons,
// deaths, arrests and the window in front.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "actions/companions.h"
#include "catalogue/builtin_rows.h"
#include "catalogue/skin_cache.h"
#include "plugin.h"
#include "runtime/weapon_components.h"
#include "runtime/weapons.h"
#include "sim/player_disk.h"
#include "sim/world.h"
#include "soak.h"

namespace soak {

// Writes a fresh add-on list (or takes it away) and re-enters the script.
void Soak::Rebuild() {
    {
        Plugin plugin;
        DllMain(sim::TheWorld().pluginModule, DLL_PROCESS_DETACH, nullptr);
    }
    ++counts_.rebuilds;
    if (OpenFileCount() != fileBaseline_) Fail("a file was left open");

    // The story characters are always there, as the game respawns the player only as one of them;
    // the other built-in models may be missing.
    int patches = 0, story = 0;
    std::vector<const BuiltInRow*> others;
    for (const BuiltInRow& row : BuiltInRows) {
        if (row.isPatch) {
            ++patches;
        } else if (row.role == ModelRole::Story) {
            ++story;
        } else {
            others.push_back(&row);
        }
    }
    const int size = Uniform(patches + story, 200);
    const int present = Uniform(0, std::min(static_cast<int>(others.size()), size - patches - story));
    const int builtIns = story + present;
    std::shuffle(others.begin(), others.end(), rng_);
    std::set<std::uint32_t> seen;
    for (const BuiltInRow& row : BuiltInRows) {
        if (row.isPatch) continue;
        const bool valid = row.role == ModelRole::Story ||
                           std::find(others.begin(), others.begin() + present, &row) != others.begin() + present;
        W().models[row.model].valid = valid;
        if (valid) seen.insert(row.model);
    }

    if (Chance(6)) {
        std::remove(disk_.addonListPath.c_str());
        // Without the list the cache, last written by the import, fills the catalogue.
        std::string cache;
        sim::ReadDiskFile(disk_.cachePath, cache);
        expectedCount_ = patches + builtIns;
        for (const std::string& name : ParseCacheLines(cache)) {
            auto model = W().models.find(sim::HashKey(name));
            if (model != W().models.end() && model->second.valid && seen.insert(model->first).second) {
                ++expectedCount_;
            }
        }
    } else {
        std::vector<std::string> chosen = pool_;
        std::shuffle(chosen.begin(), chosen.end(), rng_);
        chosen.resize(static_cast<std::size_t>(size - patches - builtIns));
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
    noticeSinceStart_ = false;
}

void Soak::RandomEvents() {
    for (const sim::KeyName& named : sim::KeyNames) {
        const int key = named.code;
        const bool down = W().keys[key];
        const bool chord = key == 'G' || key == 'S';
        // The chord comes seldom and Backspace seldomer, so the menu is open most of the time.
        const bool apply = key == VK_RETURN || key == VK_NUMPAD5;
        const int oneIn = down ? (chord ? 25 : 6) : chord ? 400 : key == VK_BACK ? 1500 : apply ? 30 : 60;
        if (Chance(oneIn)) W().keys[key] = !down;
    }
    if (Chance(2500) && !CompanionRegistry.empty()) {
        // The game deletes a living companion behind the plugin's back.
        auto it = CompanionRegistry.begin();
        std::advance(it, Uniform(0, static_cast<int>(CompanionRegistry.size()) - 1));
        sim::Ped* ped = W().FindPed(it->second);
        if (ped != nullptr && !ped->dead) ped->exists = false;
    }
    if (Chance(1500)) KillCompanion();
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
    // The game's moments come while the player plays, and nobody dies in one.
    if (Chance(3000) && W().playerState == sim::PlayerState::Playing && !W().MomentRuns()) StartMoment();
    if (Chance(2000) && W().playerState == sim::PlayerState::Playing && !W().MomentRuns()) {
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

// A cutscene (which Enter, when the game has it, skips), a loading screen, or a switch to another
// story character, each of a length that the plugin's waits for a model may run into.
void Soak::StartMoment() {
    const int kind = Uniform(0, 2);
    if (kind == 0) {
        W().StartCutscene(Uniform(20, 600));
        ++counts_.cutscenes;
    } else if (kind == 1) {
        W().StartLoadingScreen(Uniform(5, 300));
        ++counts_.loadingScreens;
    } else {
        // To another character than the one the player is, as the wheel and missions switch.
        const char* const characters[] = {"player_zero", "player_one", "player_two"};
        std::uint32_t to = sim::HashKey(characters[Uniform(0, 2)]);
        while (to == W().PlayerModel()) to = sim::HashKey(characters[Uniform(0, 2)]);
        W().StartSwitch(to, Uniform(10, 120));
        ++counts_.switches;
    }
}

// A living companion dies, as in a fight: its body stays until the plugin lets it go.
void Soak::KillCompanion() {
    std::vector<sim::Ped*> living;
    for (const auto& entry : CompanionRegistry) {
        sim::Ped* ped = W().FindPed(entry.second);
        if (ped != nullptr && ped->exists && !ped->dead) living.push_back(ped);
    }
    if (living.empty()) return;
    sim::Ped& ped = *living[static_cast<std::size_t>(Uniform(0, static_cast<int>(living.size()) - 1))];
    ped.dead = true;
    Body body;
    body.handle = ped.handle;
    body.diedBefore = counts_.frames;
    bodies_.push_back(body);
    ++counts_.companionDeaths;
}

// What a human player has picked up and bought since: up to 20 weapons of the game's list with
// rounds, some fitted out with parts, camos and their colours and a tint, some loaded with special
// rounds; one of them or bare hands in hand; armour; some health lost; and clothes.
void Soak::ArmPlayer() {
    sim::Ped& player = W().Player();
    if (!player.human) return;
    player.Disarm();
    std::vector<std::uint32_t> held;
    for (int i = Uniform(0, 20); i > 0; --i) {
        const std::size_t row = static_cast<std::size_t>(Uniform(0, static_cast<int>(WeaponCount) - 1));
        const std::uint32_t weapon = Weapons[row].hash;
        player.Arm(weapon, Uniform(0, 9999));
        held.push_back(weapon);
        if (Chance(2)) continue;
        if (Weapons[row].tints > 1) player.tints[weapon] = Uniform(0, Weapons[row].tints - 1);
        const ComponentRange range = ComponentRanges[row];
        for (std::size_t c = range.first; c < range.first + range.count; ++c) {
            if (WeaponComponents[c].kind == ComponentKind::Default || !Chance(4)) continue;
            // A weapon takes one clip at a time: one of special rounds at most.
            if (sim::SpecialRoundsOf(WeaponComponents[c].hash) != 0 && player.RoundsInUse(weapon) != sim::OrdinaryRoundsOf(weapon)) continue;
            player.FitPart(weapon, WeaponComponents[c].hash);
            if (WeaponComponents[c].kind == ComponentKind::Camo) player.camoColours[{weapon, WeaponComponents[c].hash}] = Uniform(0, 31);
        }
        // The rounds of a clip of special ones, once it is on.
        player.ammo[player.RoundsInUse(weapon)] = Uniform(0, 9999);
    }
    player.weaponInHand = held.empty() || Chance(4) ? sim::Unarmed : held[Uniform(0, static_cast<int>(held.size()) - 1)];
    player.armour = Uniform(0, 100);
    player.health = Chance(3) ? player.maxHealth : Uniform(101, player.maxHealth);
    for (int c = 0; c < sim::PedComponents; ++c) {
        if (!Chance(3)) continue;
        player.clothes.drawable[c] = Uniform(0, 40);
        player.clothes.texture[c] = Uniform(0, 5);
        player.clothes.palette[c] = Uniform(0, 2);
    }
    for (std::int32_t anchor : {0, 1, 2, 6, 7}) {
        if (Chance(3)) player.clothes.props[anchor] = sim::Prop{Uniform(0, 30), Uniform(0, 4)};
        else if (Chance(2)) player.clothes.props.erase(anchor);
    }
}

}  // namespace soak
