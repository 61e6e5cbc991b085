// The catalogue build's own heap over a list of tens of megabytes: the list is streamed, so
// the build holds a block of it and the names, never the whole text.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/addon_list.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_build.h"
#include "counting_heap.h"
#include "sim/world.h"

namespace {

// One line: the real list's head, `records` copies of its first record under names of their
// own, its tail.
std::string ManyRecordList(int records) {
    std::ifstream in(SHARED_FIXTURES_DIR "/ap_m.public-sample.xml", std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string real = read.str();
    const std::size_t first = real.find("<Item>");
    const std::size_t firstEnd = real.find("</Item>") + 7;
    const std::size_t lastEnd = real.rfind("</Item>") + 7;
    const std::size_t name = real.find("vito_mafia");
    if (first == std::string::npos || name == std::string::npos || lastEnd < firstEnd) return std::string();
    std::string list = real.substr(0, first);
    for (int i = 0; i < records; ++i) {
        list += real.substr(first, name - first);
        list += "addon_" + std::to_string(i);
        list += real.substr(name + 10, firstEnd - name - 10);
    }
    return list + real.substr(lastEnd);
}

TEST(BuildHeap, StaysFarBelowTheListsSize) {
    const int records = 10000;
    char pattern[] = "/tmp/orvisten-heap-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    std::string folder = root + "/profile";
    mkdir(folder.c_str(), 0755);
    for (const char* part : {"/Documents", "/Rockstar Games", "/GTA V", "/UserMods"}) {
        folder += part;
        mkdir(folder.c_str(), 0755);
    }
    std::size_t listBytes;
    {
        const std::string list = ManyRecordList(records);
        ASSERT_GT(list.size(), 3 * AddonBlockSize);
        listBytes = list.size();
        std::ofstream(folder + "/ap_m.xml", std::ios::binary) << list;
    }

    sim::ResetWorld();
    sim::World& world = sim::TheWorld();
    world.logCalls = false;
    world.environment["USERPROFILE"] = root + "/profile";
    world.pluginPath = root + "/PellucanOrvisten.asi";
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
    const std::string command = "rm -rf '" + root + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
