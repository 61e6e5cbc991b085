// Inputs that the fuzzers found to break the catalogue build, kept as ordinary tests.
#include "catalogue/catalogue.h"
#include "catalogue_fixtures.h"
#include "test_support.h"

namespace {

class FuzzRegressionTest : public GameTest {
protected:
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SkinEntry& entry : SkinCatalogue) names.push_back(entry.name.c_str());
        return names;
    }
    void Rebuild() {
        UnloadPlugin();
        LoadPlugin();
        RunFrames(1);
    }
};

// A name that holds a line feed cannot be one line of the cache; written as it is, the cache
// would later bring in models that the add-on list never named as records.
TEST_F(FuzzRegressionTest, NameWithLineFeedStaysOutOfTheCache) {
    struct Case {
        const char* what;
        std::string list;
        const char* gameKnows;  // the model the game confirms for the odd name
    };
    const Case cases[] = {
        {"text after a NUL, which the game does not see",
         ReadFile(std::string(FIXTURES_DIR) + "/addon_list_line_feed_in_name.xml"), "a_m_y_hipster_01"},
        {"a name the game knows as it is",
         "<Name>two\nlines</Name><PropsName>x</PropsName><Name>a_m_m_skater_01</Name><PropsName>x</PropsName>",
         "two\nlines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::StopScript();
        sim::ResetWorld();
        sim::UsePlayerDisk(disk, sim::DocumentsLookup::Fails);
        world().onViolation = [](const std::string& what) { ADD_FAILURE() << "native protocol violation: " << what; };
        world().AddModel(c.gameKnows);
        world().AddModel("a_m_m_skater_01");
        world().AddModel("s_m_y_cop_01");
        world().AddModel("lines");
        WriteAddonList(c.list);

        Rebuild();
        ASSERT_EQ(SkinCount(), BuiltInRowCount + 2);
        EXPECT_EQ(ReadFile(cachePath()), "a_m_m_skater_01\n");

        std::remove(addonListPath().c_str());
        Rebuild();
        EXPECT_EQ(Names(), BuiltInsAnd({"a_m_m_skater_01"}));
    }
}

}  // namespace
