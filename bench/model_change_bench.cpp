// Time and natives of one change of the player's model (ApplySkinEntry on a model row, the model
// already resident), carrying 0 and 20 weapons, over the simulated game with its call log off. The
// player is that add-on model already, as the menu made them, so the plugin knows the story
// character they were and asks nothing more about it.
//
//   model_change_bench [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include "actions/apply.h"
#include "actions/respawn.h"
#include "catalogue/catalogue.h"
#include "sim/world.h"

namespace {

bool NoCompanion() { return false; }

void ChangeModel(benchmark::State& state) {
    const int carried = static_cast<int>(state.range(0));
    sim::ResetWorld();
    sim::World& w = sim::TheWorld();
    w.AddModel("a_m_y_addon_01", 0);
    SkinCatalogue.clear();
    AddBuiltInEntries();
    AddModelEntry("a_m_y_addon_01", sim::HashKey("a_m_y_addon_01"));
    // The 20 of tools/bench-model-change-wine.sh, of 10 ammo types, 250 rounds each.
    const char* const arms[] = {"pistol", "combatpistol", "appistol", "pistol50", "microsmg", "smg", "assaultsmg",
                                "assaultrifle", "carbinerifle", "advancedrifle", "mg", "combatmg", "pumpshotgun",
                                "sawnoffshotgun", "sniperrifle", "heavysniper", "grenadelauncher", "rpg", "minigun",
                                "grenade"};
    for (int i = 0; i < carried; ++i) w.Player().Arm(sim::WeaponOfWord(arms[i]), 250);
    if (carried > 0) w.Player().weaponInHand = sim::WeaponOfWord("pistol");
    w.Player().armour = 50;
    const std::int32_t row = SkinCount() - 1;
    Respawn = RespawnWatch{};
    ApplySkinEntry(row, NoCompanion);  // from Michael

    // The natives of one change, counted once.
    w.calls.clear();
    ApplySkinEntry(row, NoCompanion);
    std::size_t pushes = 0;
    for (const sim::NativeCall& call : w.calls) pushes += call.args.size();
    state.counters["natives"] = static_cast<double>(w.calls.size());
    state.counters["pushes"] = static_cast<double>(pushes);
    w.logCalls = false;

    for (auto _ : state) ApplySkinEntry(row, NoCompanion);
    if (w.Player().weapons.size() != static_cast<std::size_t>(carried) || w.Player().armour != 50) {
        state.SkipWithError("the new ped does not hold what the old one held");
    }
    w.logCalls = true;
}

}  // namespace

BENCHMARK(ChangeModel)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
