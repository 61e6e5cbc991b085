// Time and natives of one change of the player's model (ApplySkinEntry on a model row, the model
// already resident), over the simulated game with its call log off: carrying nothing; 20 weapons
// fitted out, each with every part and camo it takes (a camo's colour 3), tint 3 where it has
// one, 250 rounds of each ammo type; and every weapon of the game's list so. Armour 50 and health
// 150 of 200 throughout. The player is that add-on model already, as the menu made them, so the
// plugin knows the story character they were and asks nothing more about it.
//
//   model_change_bench [Google Benchmark flags]
//
// Under callgrind, the counters start again at each measured loop, so a dump holds the last one's
// changes alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='ApplySkinEntry(int, bool (*)())'
//     --toggle-collect=nativeInit --toggle-collect=nativePush64 --toggle-collect=nativeCall
//     model_change_bench --benchmark_filter=ChangeModel/20$
#if defined(__has_include) && __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#endif

#include <benchmark/benchmark.h>

#include "actions/apply.h"
#include "actions/model_records.h"
#include "actions/respawn.h"
#include "catalogue/catalogue.h"
#include "runtime/weapon_components.h"
#include "runtime/weapons.h"
#include "sim/world.h"

namespace {

bool NoCompanion() { return false; }

void FitOut(sim::Ped& player, std::uint32_t weapon) {
    player.Arm(weapon, 250);
    if (sim::TintsOf(weapon) > 3) player.tints[weapon] = 3;
    for (const WeaponComponent& component : WeaponComponents) {
        if (Weapons[component.weapon].hash != weapon || component.kind == ComponentKind::Default) continue;
        player.FitPart(weapon, component.hash);
        if (component.kind == ComponentKind::Camo) player.camoColours[{weapon, component.hash}] = 3;
    }
}

void ChangeModel(benchmark::State& state) {
    const int carried = static_cast<int>(state.range(0));
    sim::ResetWorld();
    KnownStoryRecords = StoryRecords{};  // the records of the last world's story characters
    sim::World& w = sim::TheWorld();
    w.AddModel("a_m_y_addon_01", 0);
    SkinCatalogue.clear();
    AddBuiltInEntries();
    AddModelEntry("a_m_y_addon_01", sim::HashKey("a_m_y_addon_01"));
    // The 20 of tools/bench-model-change-wine.sh, of 10 ammo types.
    const char* const arms[] = {"pistol", "combatpistol", "appistol", "pistol50", "microsmg", "smg", "assaultsmg",
                                "assaultrifle", "carbinerifle", "advancedrifle", "mg", "combatmg", "pumpshotgun",
                                "sawnoffshotgun", "sniperrifle", "heavysniper", "grenadelauncher", "rpg", "minigun",
                                "grenade"};
    for (int i = 0; i < carried; ++i) {
        FitOut(w.Player(), carried == 20 ? sim::WeaponOfWord(arms[i]) : Weapons[static_cast<std::size_t>(i)].hash);
    }
    if (carried > 0) w.Player().weaponInHand = sim::WeaponOfWord("pistol");
    w.Player().armour = 50;
    w.Player().health = 150;
    const std::int32_t row = SkinCount() - 1;
    Respawn = RespawnWatch{};
    ApplySkinEntry(row, NoCompanion);  // from Michael
    const std::string before = w.Player().Carried();

    // The natives of one change, counted once.
    w.calls.clear();
    ApplySkinEntry(row, NoCompanion);
    std::size_t pushes = 0;
    for (const sim::NativeCall& call : w.calls) pushes += call.args.size();
    state.counters["natives"] = static_cast<double>(w.calls.size());
    state.counters["pushes"] = static_cast<double>(pushes);
    state.counters["parts"] = w.Player().PartCount();
    w.logCalls = false;

    CALLGRIND_ZERO_STATS;
    for (auto _ : state) ApplySkinEntry(row, NoCompanion);
    if (w.Player().Carried() != before || w.Player().health != 150) {
        state.SkipWithError("the new ped does not hold what the old one held");
    }
    w.logCalls = true;
}

}  // namespace

BENCHMARK(ChangeModel)->Arg(0)->Arg(20)->Arg(static_cast<int>(WeaponCount))->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
