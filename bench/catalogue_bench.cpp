// Time of the add-on list scan and of the whole catalogue build, over generated one-line lists
// whose records are copies of a real record with the name changed.
//
//   catalogue_bench [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/addon_list.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_build.h"
#include "sim/world.h"

namespace {

std::string ModelName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "addon_%05d", index);
    return name;
}

// One line: the real list's head, `records` copies of its first record, its tail.
std::string MakeAddonList(int records) {
    std::ifstream in(SHARED_FIXTURES_DIR "/ap_m.public-sample.xml", std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string real = content.str();
    const std::size_t first = real.find("<Item>");
    const std::size_t firstEnd = real.find("</Item>") + 7;
    const std::size_t lastEnd = real.rfind("</Item>") + 7;
    if (first == std::string::npos || firstEnd < 7 || lastEnd < 7) {
        std::fprintf(stderr, "catalogue_bench: the sample add-on list is missing or has no record\n");
        std::exit(1);
    }
    const std::string record = real.substr(first, firstEnd - first);
    const std::size_t name = record.find("vito_mafia");

    std::string list = real.substr(0, first);
    for (int i = 0; i < records; ++i) {
        list += record.substr(0, name);
        list += ModelName(i);
        list += record.substr(name + 10);
    }
    list += real.substr(lastEnd);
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
    char pattern[] = "/tmp/orvisten-bench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    std::string folder = root + "/profile";
    mkdir(folder.c_str(), 0755);
    for (const char* part : {"/Documents", "/Rockstar Games", "/GTA V", "/UserMods"}) {
        folder += part;
        mkdir(folder.c_str(), 0755);
    }
    std::ofstream(folder + "/ap_m.xml", std::ios::binary) << MakeAddonList(records);

    sim::ResetWorld();
    sim::World& world = sim::TheWorld();
    world.logCalls = false;
    world.environment["USERPROFILE"] = root + "/profile";
    world.pluginPath = root + "/PellucanOrvisten.asi";
    for (int i = 0; i < records; ++i) world.AddModel(ModelName(i));

    for (auto _ : state) {
        BuildSkinCatalogue();
        world.feed.clear();
    }
    if (SkinCount() != 8 + records) state.SkipWithError("the catalogue lacks entries");
    state.SetComplexityN(records);
    state.counters["entries"] = SkinCount();

    SkinCatalogue.clear();
    const std::string command = "rm -rf '" + root + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "catalogue_bench: could not remove %s\n", root.c_str());
}

BENCHMARK(ScanAddonList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BuildCatalogue)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
