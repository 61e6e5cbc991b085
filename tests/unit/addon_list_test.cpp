/*
 * Exercises the add-on list reader all the way from raw text to the skin catalogue. One case table
 * drives both the whole-text scanners and the streaming ones, so every way of cutting a text into
 * blocks must give the same names and the same per-record verdicts as scanning it whole. The later
 * tests run against the simulated game of the GameTest fixture. Each resets the world() fields it
 * counts, then calls ImportAddonList, OpenAddonList, BuildSkinCatalogue or ProcessEdition. It then
 * compares the catalogue names, cache text, open counts, editions and logged native calls.
 */
#include "catalogue/addon_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "catalogue/addon_places.h"
#include "catalogue/cache_lines.h"
#include "catalogue/catalogue_build.h"
#include "catalogue/game_models.h"

#include "catalogue_fixtures.h"
#include "test_support.h"

namespace {

// One scanner input with what both scanners must make of it. names holds only the records judged
// Named, so "an empty name" gives names {"b"} but kinds "EN", and text with no exact <Name> tag at
// all gives no letter.
struct ScanCase {
    const char* what;
    std::string content;
    std::vector<std::string> names;
    // What the scan makes of each <Name>, a letter each: Named, Gap, Other tag, Cut off, Empty, Unclosed.
    const char* kinds;
};

// Built once and shared by the whole-text and the streaming tests. The cut-off and other-tag cases
// differ by what follows </Name>. After "<Name>a</Name><PropsName" the ten bytes left cannot hold
// the eleven-byte <PropsName>, yet they are not blank, so the record is O; only blanks or nothing
// there make it C.
const std::vector<ScanCase>& ScanCases() {
    static const std::vector<ScanCase> cases = {
        {"nothing", "", {}, ""},
        {"one record", "<Item><Name>a_c_husky</Name><PropsName>null</PropsName></Item>", {"a_c_husky"}, "N"},
        {"two records in order", "<Name>b</Name><PropsName>x</PropsName><Name>a</Name><PropsName>y</PropsName>",
         {"b", "a"}, "NN"},
        {"the tag exactly at the end", "<Name>a</Name><PropsName>", {"a"}, "N"},
        {"fewer than eleven bytes after", "<Name>a</Name><PropsName", {}, "O"},
        {"a blank between the tags", "<Name>a</Name> <PropsName>", {}, "G"},
        {"a line break between the tags", "<Name>a</Name>\r\n<PropsName>", {}, "G"},
        {"another tag after the name", "<Name>a</Name><Pedtype>CIVMALE</Pedtype><PropsName>", {}, "O"},
        {"blanks, then another tag", "<Name>a</Name>\n <Pedtype>", {}, "O"},
        {"nothing after the close tag", "<Name>a</Name><PropsName><Name>b</Name>", {"a"}, "NC"},
        {"only blanks after the close tag", "<Name>a</Name> \r\n ", {}, "C"},
        {"a skipped record does not hide the next", "<Name>a</Name>\n<PropsName><Name>b</Name><PropsName>", {"b"}, "GN"},
        {"lower-case name tags", "<name>a</name><PropsName>", {}, ""},
        {"lower-case props tag", "<Name>a</Name><propsname>", {}, "O"},
        {"a name tag with attributes", "<Name lang=\"en\">a</Name><PropsName>", {}, ""},
        {"whitespace around the name", "<Name> \t\r\n\v\fsuperman bvs\f\v\n\r\t </Name><PropsName>", {"superman bvs"}, "N"},
        {"an empty name", "<Name></Name><PropsName><Name>b</Name><PropsName>", {"b"}, "EN"},
        {"a whitespace-only name", "<Name> \t\r\n </Name><PropsName>", {}, "E"},
        {"entities kept as bytes", "<Name>a&amp;b&#32;c</Name><PropsName>", {"a&amp;b&#32;c"}, "N"},
        {"an inner name tag taken whole", "<Name>a<Name>b</Name><PropsName>", {"a<Name>b"}, "N"},
        {"an unclosed name ends the scan",
         "<Name>a</Name><PropsName>x</PropsName><Name>b<PropsName>y</PropsName><Name>c<PropsName>", {"a"}, "NU"},
        {"a close tag alone", "</Name><PropsName><Name>a</Name><PropsName>", {"a"}, "N"},
        {"high bytes next to the name", "<Name>\xA0\x85name\xC2\xA0</Name><PropsName>", {"\xA0\x85name\xC2\xA0"}, "N"},
        {"an embedded NUL", std::string("<Name>a\0b</Name><PropsName>", 27), {std::string("a\0b", 3)}, "N"},
    };
    return cases;
}

// Has the shape of the callback StreamAddonRecords is given: the first argument is the std::string
// to extend, one letter per verdict, and the three trailing arguments are ignored. A verdict
// outside the six gives '?', which no expected string holds, so such a record fails the
// comparison.
void CollectKind(void* kinds, Verdict kind, std::size_t, const char*, std::size_t) {
    const char letter = kind == Verdict::Named      ? 'N'
                        : kind == Verdict::Gap      ? 'G'
                        : kind == Verdict::OtherTag ? 'O'
                        : kind == Verdict::CutOff   ? 'C'
                        : kind == Verdict::EmptyName ? 'E'
                        : kind == Verdict::Unclosed ? 'U'
                                                    : '?';
    *static_cast<std::string*>(kinds) += letter;
}

TEST(ScanAddonNames, TakesOnlyNamesDirectlyFollowedByPropsName) {
    for (const ScanCase& c : ScanCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScanAddonNames(c.content), c.names);
        std::string kinds;
        // The whole-text records go through the same callback with blank trailing arguments, so
        // both tests turn verdicts into letters by one mapping.
        for (const AddonRecord& record : ScanAddonRecords(c.content)) CollectKind(&kinds, record.kind, 0, nullptr, 0);
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST(StreamAddonNames, GivesTheWholeTextsNamesForEveryCutOfIt) {
    for (const ScanCase& c : ScanCases()) {
        // Block sizes run from one byte to one past the text's length, so a boundary falls at
        // every offset and the largest size holds the whole text; the empty text is still read
        // once, with one-byte blocks.
        for (std::size_t blockSize = 1; blockSize <= c.content.size() + 1; ++blockSize) {
            // Each block size is tried with a source that fills the requested read and with one
            // that gives a single byte per call, so the result must not depend on how much the
            // source hands back at a time.
            for (std::size_t most : {blockSize, std::size_t(1)}) {
                SCOPED_TRACE(std::string(c.what) + ", blocks of " + std::to_string(blockSize) + ", reads of at most " +
                             std::to_string(most));
                // The record stream below gets its own Pieces, starting again at offset zero,
                // rather than this one.
                Pieces pieces{&c.content, 0, most};
                EXPECT_EQ(StreamAddonNames(ReadPiece, &pieces, blockSize), c.names);
                // Each record told the same, however the text is cut.
                Pieces again{&c.content, 0, most};
                std::string kinds;
                StreamAddonRecords(ReadPiece, &again, blockSize, CollectKind, &kinds);
                EXPECT_EQ(kinds, c.kinds);
            }
        }
    }
}

// Several megabytes on one line: records cut by every block boundary at another place, and a
// name longer than two blocks.
TEST(ReadAddonNames, ReadsAFileOfManyBlocksWhole) {
    std::vector<std::string> names;
    std::string content = "<?xml version=\"1.0\"?><InitDatas>";
    // Records are added until the text is at least three blocks long; the i % 29 extra x's vary
    // each record's length, so block boundaries land at a different place in each record.
    for (int i = 0; content.size() < 3 * AddonBlockSize; ++i) {
        names.push_back("model_" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 29), 'x'));
        // The blank after <Name> must be trimmed, since names holds each name without it.
        content += "<Item><Name> " + names.back() + "</Name><PropsName>null</PropsName><Pedtype>CIVMALE</Pedtype></Item>";
        // One name two and a half blocks long plus "ong", so it spans at least two block
        // boundaries; the tab before its </Name> is trimmed like the leading blank.
        if (i == 5000) {
            names.push_back(std::string(AddonBlockSize * 5 / 2, 'L') + "ong");
            content += "<Item><Name>" + names.back() + "\t</Name><PropsName>null</PropsName></Item>";
        }
    }
    // The file ends exactly after the last <PropsName>, which still counts as a named record.
    content += "<Item><Name>last</Name><PropsName>";
    names.push_back("last");

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), file), content.size());
    std::rewind(file);
    const std::vector<std::string> read = ReadAddonNames(file);
    // The reader went on to end of file rather than stopping after some blocks.
    EXPECT_TRUE(std::feof(file));
    std::fclose(file);

    EXPECT_EQ(read.size(), names.size());
    EXPECT_TRUE(read == names);  // not printed: megabytes
    // The block-wise read from the file and the whole-text scan agree on the same bytes.
    EXPECT_TRUE(read == ScanAddonNames(content));
}

TEST(ScanAddonNames, ReadsTheRealListOfAnotherMod) {
    // A real list from the public fixtures; one of its names holds a blank, which stays inside the
    // name.
    const std::string content = ReadFile(PUBLIC_FIXTURES_DIR "/ap_m.public-sample.xml");
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(ScanAddonNames(content), (std::vector<std::string>{"vito_mafia", "superman", "superman bvs"}));
}

// One add-on list with what importing it must give. added is what follows the built-in rows in the
// catalogue, cached is the exact line list ParseCacheLines recovers from the plan's cache text,
// and callsNoNative asks that no native call at all be logged.
struct ImportCase {
    const char* name;
    std::string list;
    std::vector<std::string> added;
    std::vector<std::string> cached;
    bool callsNoNative;
};

// Lets gtest print a failing parameter by its case name instead of its fields.
void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.name; }

class ImportTest : public GameTest, public ::testing::WithParamInterface<ImportCase> {
protected:
    // Five valid ped models, plus one of each kind the import refuses: a model not in the CD
    // image, an invalid one and a vehicle.
    void SetUp() override {
        GameTest::SetUp();
        for (const char* model : {"addon_a", "addon_b", "vito_mafia", "superman", "superman bvs"}) world().AddModel(model);
        world().AddModel("streamed_out").inCdImage = false;
        world().AddModel("broken").valid = false;
        world().AddModel("a_vehicle").kind = sim::ModelKind::Vehicle;
    }
};

TEST_P(ImportTest, AddsConfirmedModelsAndCachesEveryConfirmedName) {
    const ImportCase& c = GetParam();
    WriteAddonList(c.list);
    AddBuiltInEntries();
    // Clearing after the built-ins are added leaves only the import's own native calls in Calls().
    ClearCalls();

    CataloguePlan plan;
    // True here even for lists naming nothing usable, so the result alone does not say whether any
    // name was added.
    EXPECT_TRUE(ImportAddonList(plan, SkinCatalogue, GameModels()));

    EXPECT_EQ(CatalogueNames(), BuiltInsAnd(c.added));
    EXPECT_EQ(ParseCacheLines(plan.cacheText), c.cached);
    EXPECT_FALSE(PathExists(cachePath())) << "the import writes no cache of its own";
    if (c.callsNoNative) EXPECT_EQ(Calls(), std::vector<std::string>{});
}

// In the first case nine records give two new rows and five cache lines. Each name the game
// confirms is cached in list order, repeats included (addon_a twice). Built-in models are cached
// but not added again, while unknown_x, streamed_out, broken and a_vehicle appear in neither. The
// last argument names each instantiation after its case.
INSTANTIATE_TEST_SUITE_P(
    Lists, ImportTest,
    ::testing::Values(
        ImportCase{"RepeatsAndBuiltInsCachedRejectedLeftOut",
                   sim::AddonListText({"addon_a", "player_zero", "unknown_x", "addon_a", "streamed_out", "broken",
                                       "a_vehicle", "mp_m_freemode_01", "addon_b"}),
                   {"addon_a", "addon_b"}, {"addon_a", "player_zero", "addon_a", "mp_m_freemode_01", "addon_b"}, false},
        ImportCase{"TrimmedNamesAreWhatIsCached", "<Name>\t superman bvs \r\n</Name><PropsName>", {"superman bvs"},
                   {"superman bvs"}, false},
        ImportCase{"EmptyNamesCallNoNative", "<Name></Name><PropsName><Name> \t </Name><PropsName>", {}, {}, true},
        ImportCase{"AnEmptyListCachesNothing", "", {}, {}, true},
        ImportCase{"AnUnclosedNameKeepsEarlierNames",
                   "<Name>addon_a</Name><PropsName>null</PropsName><Name>addon_b<PropsName>", {"addon_a"}, {"addon_a"},
                   false},
        ImportCase{"TheRealListOfAnotherMod", ReadFile(PUBLIC_FIXTURES_DIR "/ap_m.public-sample.xml"),
                   {"vito_mafia", "superman", "superman bvs"}, {"vito_mafia", "superman", "superman bvs"}, false}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

class DocumentsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* model : {"addon_a", "addon_b"}) world().AddModel(model);
    }
};

// Each case builds a fresh folder tree, sets what the known-folder lookup and USERPROFILE answer,
// and imports. It then runs the same search through OpenAddonList to compare how each place is
// described. In "moved, the list only in the usual place" the reported folder is opened and
// misses, then the profile's Documents is opened and read: two opens, "not opened, opened".
TEST_F(DocumentsTest, LooksWhereWindowsReportsTheFolderThenInTheProfile) {
    enum Place { Usual, Moved, Unknown };
    struct Case {
        const char* what;
        Place documents;     // what the folder lookup answers
        const char* profile;  // the profile folder's name; nullptr: USERPROFILE unset
        // The folder under the case's root that holds the moved Documents; empty where the lookup
        // answers the profile's folder or nothing.
        const char* movedName;
        const char* usualList;  // the record in the profile's Documents; nullptr: no list
        const char* movedList;  // the record in the moved folder; nullptr: no list
        std::vector<std::string> added;
        int opens;  // of an ap_m.xml
        const char* places;  // what the add-on check is told of each place, in order
    };
    const Case cases[] = {
        {"in its usual place", Usual, "profile", "", "addon_a", nullptr, {"addon_a"}, 1, "opened, same folder"},
        {"in its usual place without a list", Usual, "profile", "", nullptr, nullptr, {}, 1, "not opened, same folder"},
        {"moved, the list only there", Moved, "profile", "OneDrive", nullptr, "addon_b", {"addon_b"}, 1,
         "opened, not looked at"},
        {"moved, the list only in the usual place", Moved, "profile", "OneDrive", "addon_a", nullptr, {"addon_a"}, 2,
         "not opened, opened"},
        {"moved, a list in both places", Moved, "profile", "OneDrive", "addon_a", "addon_b", {"addon_b"}, 1,
         "opened, not looked at"},
        {"moved, no list anywhere", Moved, "profile", "OneDrive", nullptr, nullptr, {}, 2, "not opened, not opened"},
        {"moved, USERPROFILE unset", Moved, nullptr, "OneDrive", "addon_a", "addon_b", {"addon_b"}, 1,
         "opened, no profile"},
        {"the lookup failing", Unknown, "profile", "", "addon_a", nullptr, {"addon_a"}, 1, "no lookup, opened"},
        {"the lookup failing, USERPROFILE unset", Unknown, nullptr, "", "addon_a", nullptr, {}, 0,
         "no lookup, no profile"},
        {"Cyrillic and Japanese folder names", Moved, "\xD0\x9F\xD1\x80\xD0\xBE\xD1\x84\xD0\xB8\xD0\xBB\xD1\x8C",
         "\xE3\x83\x89\xE3\x82\xAD\xE3\x83\xA5\xE3\x83\xA1\xE3\x83\xB3\xE3\x83\x88", nullptr, "addon_b",
         {"addon_b"}, 1, "opened, not looked at"},
        {"a Cyrillic profile, the lookup failing", Unknown,
         "\xD0\x9F\xD1\x80\xD0\xBE\xD1\x84\xD0\xB8\xD0\xBB\xD1\x8C", "", "addon_a", nullptr, {"addon_a"}, 1,
         "no lookup, opened"},
        {"an emoji in the moved folder's name", Moved, "profile", "\xF0\x9F\x93\x81", nullptr, "addon_b",
         {"addon_b"}, 1, "opened, not looked at"},
    };
    // A place's missing-path reason wins over whether it was looked at, and lookedAt over whether
    // it opened, so a place after a found list reads "not looked at" whatever its folder holds.
    auto describe = [](const std::vector<AddonPlace>& places) {
        std::string out;
        for (const AddonPlace& place : places) {
            if (!out.empty()) out += ", ";
            out += place.noPath == AddonNoPath::LookupFailed      ? "no lookup"
                   : place.noPath == AddonNoPath::ProfileUnusable ? "no profile"
                   : place.noPath == AddonNoPath::SameAsEarlier   ? "same folder"
                   : !place.lookedAt                              ? "not looked at"
                   : place.opened                                 ? "opened"
                                                                  : "not opened";
        }
        return out;
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own numbered root, so lists written for earlier cases are never in
        // the folders searched.
        const std::string root = profileDir + "/" + std::to_string(++n);
        ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
        // The folder is made even when USERPROFILE is to be unset; only the variable is missing
        // then.
        const std::string profile = root + "/" + (c.profile != nullptr ? c.profile : "profile");
        ASSERT_EQ(mkdir(profile.c_str(), 0755), 0);
        const std::string usualList = sim::MakeDocumentsFolder(profile + "/Documents");
        const std::string moved = root + "/" + c.movedName + "/Documents";
        // Not asserted: with an empty movedName this names the root itself, which already exists.
        mkdir((root + "/" + c.movedName).c_str(), 0755);
        const std::string movedList = sim::MakeDocumentsFolder(moved);
        if (c.usualList != nullptr) WriteFile(usualList, sim::AddonListText({c.usualList}));
        if (c.movedList != nullptr) WriteFile(movedList, sim::AddonListText({c.movedList}));
        if (c.profile != nullptr) {
            world().environment["USERPROFILE"] = profile;
        } else {
            world().environment.erase("USERPROFILE");
        }
        // The usual answer joins Documents with a backslash, unlike the paths made above; Unknown
        // leaves the answer empty, which the table calls the lookup failing.
        world().documentsPath = c.documents == Usual   ? profile + "\\Documents"
                                : c.documents == Moved ? moved
                                                       : std::string();
        // Counters and catalogue are reset by hand because the fixture's SetUp runs once for the
        // whole loop of cases.
        world().knownFolderLookups = 0;
        world().fileCalls.clear();
        SkinCatalogue.clear();
        AddBuiltInEntries();

        CataloguePlan plan;
        // Every list here names a model the world has, so a list was read exactly when a name is
        // added.
        EXPECT_EQ(ImportAddonList(plan, SkinCatalogue, GameModels()), !c.added.empty());

        EXPECT_EQ(CatalogueNames(), BuiltInsAnd(c.added));
        int opens = 0;
        for (const std::string& call : world().fileCalls) {
            // An open counts only when the logged call starts with the 12 characters "_wfopen(rb)
            // " and its path holds ap_m.xml.
            opens += call.compare(0, 12, "_wfopen(rb) ") == 0 && call.find("ap_m.xml") != std::string::npos;
        }
        EXPECT_EQ(opens, c.opens);
        // One lookup per import, even when it fails.
        EXPECT_EQ(world().knownFolderLookups, 1);
        EXPECT_EQ(world().knownFolderPathsLive, 0) << "the answer is freed";
        // The same search, told to describe every place, as the add-on check asks it: the same
        // list, and a word for each place.
        std::vector<AddonPlace> places;
        // Legacy, and told to describe every place; places starts empty for each case.
        std::FILE* file = OpenAddonList(GameEdition::Legacy, places, true);
        EXPECT_EQ(file != nullptr, !c.added.empty());
        if (file != nullptr) std::fclose(file);
        EXPECT_EQ(describe(places), c.places);
        // Every list here names a model, so a list read gives a name to cache.
        EXPECT_EQ(ParseCacheLines(plan.cacheText), c.added);
    }
}

// Each edition over the lists a player may have: Enhanced looks in its own user folder, in both
// Documents folders, before Legacy's; Legacy only in its own. Each list names the model of its
// place, so the menu tells which list was read.
TEST_F(DocumentsTest, EachEditionReadsTheListAtTheFirstOfItsPlaces) {
    // Bit flags whose bit position is also the index into models and lists, so LegacyReported (4,
    // bit 2) is models[2] and lists[2].
    enum Place { EnhancedReported = 1, EnhancedProfile = 2, LegacyReported = 4, LegacyProfile = 8 };
    const char* const models[] = {"enhanced_reported", "enhanced_profile", "legacy_reported", "legacy_profile"};
    for (const char* model : models) world().AddModel(model);
    // Named values so the rows of the table below read as words.
    const bool Legacy = false, Enhanced = true, Usual = false, Moved = true;
    struct Case {
        bool enhanced;  // the process is GTA5_Enhanced.exe, else GTA5.exe
        bool moved;     // Windows reports Documents elsewhere than in the profile
        int lists;      // where lists are; with Documents not moved, the profile's is the reported one
        int read;       // whose list the menu shows; 0: none
        int opens;      // of an ap_m.xml, by the plugin
    };
    // Enhanced searches for its own list in the reported and then the profile Documents, then for
    // Legacy's in both; Legacy searches only for its own. When Documents is not moved both folders
    // are one, so {Enhanced, Usual, 0} opens 2 where {Enhanced, Moved, 0} opens 4. {Enhanced,
    // Moved, LegacyReported} opens 3: two misses, then the find.
    const Case cases[] = {
        {Legacy, Usual, 0, 0, 1},
        {Legacy, Usual, EnhancedReported, 0, 1},
        {Legacy, Usual, LegacyReported, LegacyReported, 1},
        {Legacy, Usual, EnhancedReported | LegacyReported, LegacyReported, 1},
        {Enhanced, Usual, 0, 0, 2},
        {Enhanced, Usual, EnhancedReported, EnhancedReported, 1},
        {Enhanced, Usual, LegacyReported, LegacyReported, 2},
        {Enhanced, Usual, EnhancedReported | LegacyReported, EnhancedReported, 1},
        {Legacy, Moved, 0, 0, 2},
        {Legacy, Moved, EnhancedReported, 0, 2},
        {Legacy, Moved, LegacyReported, LegacyReported, 1},
        {Legacy, Moved, EnhancedReported | LegacyReported, LegacyReported, 1},
        {Enhanced, Moved, 0, 0, 4},
        {Enhanced, Moved, EnhancedReported, EnhancedReported, 1},
        {Enhanced, Moved, LegacyReported, LegacyReported, 3},
        {Enhanced, Moved, EnhancedReported | LegacyReported, EnhancedReported, 1},
        // The profile's Documents beside the moved one.
        {Enhanced, Moved, EnhancedProfile | LegacyReported, EnhancedProfile, 2},
        {Enhanced, Moved, LegacyProfile, LegacyProfile, 4},
        {Enhanced, Moved, EnhancedReported | EnhancedProfile | LegacyReported | LegacyProfile, EnhancedReported, 1},
        {Legacy, Moved, EnhancedReported | EnhancedProfile | LegacyProfile, LegacyProfile, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string root = profileDir + "/" + std::to_string(++n);
        SCOPED_TRACE("case " + std::to_string(n) + (c.enhanced ? ": Enhanced" : ": Legacy") +
                     (c.moved ? ", Documents moved" : ", Documents in the profile"));
        const std::string profile = root + "/profile";
        const std::string moved = root + "/OneDrive/Documents";
        sim::MakeDocumentsFolder(profile + "/Documents");
        sim::MakeDocumentsFolder(moved);
        const std::string reported = c.moved ? moved : profile + "/Documents";
        // Entries in bit order; a second argument of true gives the Enhanced list's path, false
        // the Legacy one's.
        const std::string lists[] = {
            sim::AddonListPathIn(reported, true), sim::AddonListPathIn(profile + "/Documents", true),
            sim::AddonListPathIn(reported, false), sim::AddonListPathIn(profile + "/Documents", false)};
        for (int place = 0; place < 4; ++place) {
            // << binds tighter than &, so this tests bit number place of c.lists.
            if ((c.lists & 1 << place) != 0) WriteFile(lists[place], sim::AddonListText({models[place]}));
        }
        world().environment["USERPROFILE"] = profile;
        world().documentsPath = c.moved ? moved : profile + "\\Documents";
        // Makes the process look like the chosen edition's executable for the build.
        sim::UseGameExecutable(disk, c.enhanced ? sim::EnhancedExecutable : sim::LegacyExecutable);
        // Removing any earlier cache leaves only what this build writes.
        std::remove(cachePath().c_str());
        world().fileCalls.clear();
        world().feed.clear();

        // The whole start-up path: list search, import, cache write and the feed message.
        BuildSkinCatalogue();

        std::vector<std::string> read;
        for (int place = 0; place < 4; ++place) {
            // c.read holds at most one bit, so read gets no more than one model.
            if (c.read == 1 << place) read.push_back(models[place]);
        }
        EXPECT_EQ(CatalogueNames(), BuiltInsAnd(read));
        // The feed counts the eight built-in rows plus the model read, if any.
        EXPECT_EQ(FeedTexts(), std::vector<std::string>{"Skin menu: ~g~" + std::to_string(8 + read.size()) + " ~s~skins/patches"});
        if (c.read != 0) {
            // The cache holds just the one name read, ended by a newline.
            EXPECT_EQ(ReadFile(cachePath()), read[0] + "\n");
        } else {
            EXPECT_FALSE(PathExists(cachePath()));
        }
        int opens = 0;
        for (const std::string& call : world().fileCalls) {
            opens += call.compare(0, 12, "_wfopen(rb) ") == 0 && call.find("ap_m.xml") != std::string::npos;
        }
        EXPECT_EQ(opens, c.opens);
    }
}

// The process's own module names the edition; Windows compares file names in any letter case.
TEST_F(DocumentsTest, TheProcessIsEnhancedOnlyAsGta5Enhanced) {
    // Enhanced only when the name after the last separator equals the Enhanced executable's name
    // in any letter case. A longer suffix, a missing extension, that name used as a folder, or the
    // 266-character path that the buffer cuts off all give Legacy.
    struct Case {
        std::string exe;
        GameEdition edition;
    };
    const Case cases[] = {
        {"C:\\Games\\Grand Theft Auto V\\GTA5.exe", GameEdition::Legacy},
        {"C:\\Games\\Grand Theft Auto V Enhanced\\GTA5_Enhanced.exe", GameEdition::Enhanced},
        {"Z:/steamapps/common/Grand Theft Auto V Enhanced/gta5_ENHANCED.EXE", GameEdition::Enhanced},
        {"GTA5_Enhanced.exe", GameEdition::Enhanced},
        {"C:\\Games\\GTA5_Enhanced.exe.bak", GameEdition::Legacy},
        {"C:\\Games\\GTA5_Enhanced", GameEdition::Legacy},
        {"C:\\GTA5_Enhanced.exe\\PlayGTAV.exe", GameEdition::Legacy},
        {"C:\\Games\\orvisten-host.exe", GameEdition::Legacy},
        // Cut off by the buffer: no name is known whole.
        {"C:\\" + std::string(245, 'g') + "\\GTA5_Enhanced.exe", GameEdition::Legacy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        world().exePath = c.exe;
        EXPECT_EQ(ProcessEdition(), c.edition);
    }
    // When the module's file name cannot be had at all, the edition falls back to Legacy.
    world().moduleFileNameFails = true;
    EXPECT_EQ(ProcessEdition(), GameEdition::Legacy);
}

class ImportOrderTest : public GameTest {};

TEST_F(ImportOrderTest, ChecksEachNameInListOrderAndStopsAtTheFirstRefusal) {
    world().AddModel("addon_a");
    WriteAddonList(sim::AddonListText({"addon_a", "unknown_x"}));
    // Room for "IS_MODEL_VALID(0x", eight hex digits and ")", 26 bytes with the NUL; the entry is
    // formatted as the call log writes it.
    char unknown[40];
    std::snprintf(unknown, sizeof unknown, "IS_MODEL_VALID(0x%08X)", sim::HashKey("unknown_x"));

    CataloguePlan plan;
    ImportAddonList(plan, SkinCatalogue, GameModels());

    // addon_a passes the three model checks twice, once in the import and once in the row's
    // append. unknown_x logs only IS_MODEL_VALID after its hash, so a name's checks end at the
    // first one it fails.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "GET_HASH_KEY(\"addon_a\")",
                           "IS_MODEL_VALID(0x58E5EB11)",
                           "IS_MODEL_IN_CDIMAGE(0x58E5EB11)",
                           "IS_MODEL_A_PED(0x58E5EB11)",
                           // the row's own checks before it appends
                           "IS_MODEL_VALID(0x58E5EB11)",
                           "IS_MODEL_IN_CDIMAGE(0x58E5EB11)",
                           "IS_MODEL_A_PED(0x58E5EB11)",
                           "GET_HASH_KEY(\"unknown_x\")",
                           unknown,
                       }));
}

}  // namespace
