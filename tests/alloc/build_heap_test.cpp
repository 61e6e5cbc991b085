// The catalogue build's own heap over a list of tens of megabytes: the list is streamed, so
// the build holds a block of it and the names, never the whole text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/addon_list.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_build.h"
#include "counting_heap.h"
#include "sim/player_disk.h"
#include "sim/world.h"

namespace {

// One line: the real list's head, `records` copies of its first record under names of their
// own, its tail.
std::string ManyRecordList(int records) {
    std::string real;
    if (!sim::ReadDiskFile(PUBLIC_FIXTURES_DIR "/ap_m.public-sample.xml", real)) return std::string();
    std::vector<std::string> names;
    for (int i = 0; i < records; ++i) names.push_back("addon_" + std::to_string(i));
    return sim::AddonListFromSample(real, names);
}

TEST(BuildHeap, StaysFarBelowTheListsSize) {
    const int records = 10000;
    const sim::PlayerDisk disk = sim::MakePlayerDisk("heap");
    std::size_t listBytes;
    {
        const std::string list = ManyRecordList(records);
        ASSERT_GT(list.size(), 3 * AddonBlockSize);
        listBytes = list.size();
        ASSERT_TRUE(sim::WriteDiskFile(disk.addonListPath, list));
    }

    sim::ResetWorld();
    sim::World& world = sim::TheWorld();
    world.logCalls = false;
    sim::UsePlayerDisk(disk, sim::DocumentsLookup::Fails);
    for (int i = 0; i < records; ++i) world.AddModel("addon_" + std::to_string(i));
    std::vector<SkinEntry>().swap(SkinCatalogue);

    const std::size_t before = heap::pluginBytes;
    heap::peakPluginBytes = before;
    BuildSkinCatalogue();
    const std::size_t catalogue = heap::pluginBytes - before;
    const std::size_t own = heap::peakPluginBytes - heap::pluginBytes;
    std::printf("build over a list of %zu bytes: catalogue of %d entries %zu bytes, build's own peak %zu bytes\n",
                listBytes, SkinCount(), catalogue, own);

    EXPECT_EQ(SkinCount(), 8 + records);
    // The block and the names; the list is fifteen times this.
    EXPECT_LT(own, 2 * AddonBlockSize);

    std::vector<SkinEntry>().swap(SkinCatalogue);
    EXPECT_TRUE(sim::RemovePlayerDisk(disk));
}

}  // namespace
