// Time of the add-on list scan and of the whole catalogue build, over generated one-line lists
// whose records are copies of a real record with the name changed.
//
//   catalogue_bench [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/addon_list.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_build.h"
#include "sim/player_disk.h"
#include "sim/world.h"

namespace {

std::string ModelName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "addon_%05d", index);
    return name;
}

// One line: the real list's head, `records` copies of its first record, its tail.
std::string MakeAddonList(int records) {
    std::string real;
    std::vector<std::string> names;
    for (int i = 0; i < records; ++i) names.push_back(ModelName(i));
    const std::string list = sim::ReadDiskFile(PUBLIC_FIXTURES_DIR "/ap_m.public-sample.xml", real)
                                 ? sim::AddonListFromSample(real, names)
                                 : std::string();
    if (list.empty()) {
        std::fprintf(stderr, "catalogue_bench: the sample add-on list is missing or has no record\n");
        std::exit(1);
    }
    return list;
}

void ScanAddonList(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const std::string list = MakeAddonList(records);
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<std::string> names = ScanAddonNames(list);
        found = names.size();
        benchmark::DoNotOptimize(names.data());
    }
    if (found != static_cast<std::size_t>(records)) state.SkipWithError("the scan missed records");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
    state.SetComplexityN(records);
}

// Real files in a temporary game folder and profile; the simulated game knows every listed model.
void BuildCatalogue(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const sim::PlayerDisk disk = sim::MakePlayerDisk("bench");
    sim::WriteDiskFile(disk.addonListPath, MakeAddonList(records));

    sim::ResetWorld();
    sim::World& world = sim::TheWorld();
    world.logCalls = false;
    sim::UsePlayerDisk(disk, sim::DocumentsLookup::Fails);
    for (int i = 0; i < records; ++i) world.AddModel(ModelName(i));

    for (auto _ : state) {
        BuildSkinCatalogue();
        world.feed.clear();
    }
    if (SkinCount() != 8 + records) state.SkipWithError("the catalogue lacks entries");
    state.SetComplexityN(records);
    state.counters["entries"] = SkinCount();

    SkinCatalogue.clear();
    if (!sim::RemovePlayerDisk(disk)) std::fprintf(stderr, "catalogue_bench: could not remove %s\n", disk.root.c_str());
}

BENCHMARK(ScanAddonList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BuildCatalogue)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
