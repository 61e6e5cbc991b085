/*
 * Checks the live skin catalogue against the simulated game. It covers the built-in rows and the
 * natives they cost, built-in models the game rejects, a full build from the add-on list and the
 * cache, a cache the Enhanced executable holds open, repeated builds and patch entries. Each test
 * starts from GameTest's world and disk, with three add-on models plus a vehicle and a prop added.
 * Results are read through the catalogue, the native call log, the feed and the cache file. Row
 * names are compared against BuiltInsAnd and BuiltInsBut, so the expectations follow the built-in
 * table rather than restating it.
 */
#include "catalogue/catalogue.h"

#include <cstdio>

#include "catalogue/builtin_rows.h"
#include "catalogue/catalogue_build.h"
#include "catalogue/skin_cache.h"

#include "catalogue_fixtures.h"
#include "test_support.h"

namespace {

// The hashes the native log prints for the five built-in models; the patch rows reuse the first
// three.
const ModelHash Michael = 0x0D7114C9;
const ModelHash Franklin = 0x9B22DBAF;
const ModelHash Trevor = 0x9B810FA2;
const ModelHash MpMale = 0x705E61F2;
const ModelHash MpFemale = 0x9C9EFFD8;

class CatalogueTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AddTestModels();
        // In the game's image and valid, as vehicles and props are: only the ped check tells.
        world().AddModel("a_vehicle").kind = sim::ModelKind::Vehicle;
        world().AddModel("a_prop").kind = sim::ModelKind::Prop;
    }

    // GET_HASH_KEY texts after the built-in rows' own, one a row, in call order.
    std::vector<std::string> NamesHashedAfterBuiltIns() const {
        std::vector<std::string> names;
        for (const sim::NativeCall& call : sim::TheWorld().calls) {
            if (std::string(call.name) == "GET_HASH_KEY") names.push_back(call.texts.at(0));
        }
        // Skips the first BuiltInRowCount texts, the one hashing each built-in row does. This
        // holds even for a row the game then rejects, since hashing comes before the checks. With
        // no more calls than that, the result is empty.
        return names.size() > BuiltInRowCount ? std::vector<std::string>(names.begin() + BuiltInRowCount, names.end())
                                              : std::vector<std::string>{};
    }
};

TEST_F(CatalogueTest, BuiltInRowsInTheirOrder) {
    struct Row {
        const char* name;
        ModelHash hash;
        bool isPatch;
    };
    const Row rows[] = {
        {"[PATCH] Story as Michael", Michael, true}, {"[PATCH] Story as Franklin", Franklin, true},
        {"[PATCH] Story as Trevor", Trevor, true},   {"Michael", Michael, false},
        {"Franklin", Franklin, false},               {"Trevor", Trevor, false},
        {"MP Male", MpMale, false},                  {"MP Female", MpFemale, false},
    };
    AddBuiltInEntries();
    // Eight rows; the ASSERT stops the loop before SkinAt could be asked for a row the catalogue
    // lacks.
    const int count = sizeof rows / sizeof rows[0];
    ASSERT_EQ(SkinCount(), count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(SkinAt(i).name, rows[i].name);
        EXPECT_EQ(SkinAt(i).modelHash, rows[i].hash);
        EXPECT_EQ(SkinAt(i).isPatch, rows[i].isPatch);
    }
}

TEST_F(CatalogueTest, BuiltInNativesGoRowByRow) {
    AddBuiltInEntries();
    // Patch rows are hashed and added unchecked. Each model row is then hashed again and checked
    // as valid, in the image and a ped, one row at a time rather than all hashes first.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "GET_HASH_KEY(\"player_zero\")",
                           "GET_HASH_KEY(\"player_one\")",
                           "GET_HASH_KEY(\"player_two\")",
                           "GET_HASH_KEY(\"player_zero\")",
                           "IS_MODEL_VALID(0x0D7114C9)",
                           "IS_MODEL_IN_CDIMAGE(0x0D7114C9)",
                           "IS_MODEL_A_PED(0x0D7114C9)",
                           "GET_HASH_KEY(\"player_one\")",
                           "IS_MODEL_VALID(0x9B22DBAF)",
                           "IS_MODEL_IN_CDIMAGE(0x9B22DBAF)",
                           "IS_MODEL_A_PED(0x9B22DBAF)",
                           "GET_HASH_KEY(\"player_two\")",
                           "IS_MODEL_VALID(0x9B810FA2)",
                           "IS_MODEL_IN_CDIMAGE(0x9B810FA2)",
                           "IS_MODEL_A_PED(0x9B810FA2)",
                           "GET_HASH_KEY(\"mp_m_freemode_01\")",
                           "IS_MODEL_VALID(0x705E61F2)",
                           "IS_MODEL_IN_CDIMAGE(0x705E61F2)",
                           "IS_MODEL_A_PED(0x705E61F2)",
                           "GET_HASH_KEY(\"mp_f_freemode_01\")",
                           "IS_MODEL_VALID(0x9C9EFFD8)",
                           "IS_MODEL_IN_CDIMAGE(0x9C9EFFD8)",
                           "IS_MODEL_A_PED(0x9C9EFFD8)",
                       }));
}

// The table's facts of each model against the simulated game's own: its hash, that it is a ped the
// game has, a story model where the row says so (a patch row's model too), a head blend's sex the
// model's, a voice the game has.
TEST_F(CatalogueTest, TheBuiltInTableHoldsWhatTheGameKnowsOfItsModels) {
    for (const BuiltInRow& row : BuiltInRows) {
        SCOPED_TRACE(row.displayName);
        // The table's stored hash must be the one its model name gives, or the row would stand for
        // another model.
        EXPECT_EQ(row.model, sim::HashKey(row.modelName));
        const auto model = world().models.find(row.model);
        // An ASSERT, because the lines below dereference model.
        ASSERT_NE(model, world().models.end()) << "the simulated game has no model " << row.modelName;
        EXPECT_EQ(model->second.kind, sim::ModelKind::Human);
        EXPECT_EQ(row.role == ModelRole::Story, sim::IsStoryModel(row.model));
        // A patch row shares its story model with a model row, so only the kind and story checks
        // above apply to it.
        if (row.isPatch) continue;
        const bool freemode = row.model == sim::FreemodeMale || row.model == sim::FreemodeFemale;
        EXPECT_EQ(row.role == ModelRole::Freemode, freemode);
        EXPECT_EQ(row.face != Face::OfTheModel, freemode) << "a head blend is for the freemode models only";
        // Only a blended face has a sex to compare: a male blend must belong to a model the world
        // marks male.
        if (row.face != Face::OfTheModel) EXPECT_EQ(row.face == Face::MaleBlend, model->second.male);
        // A row may name no voice, but any voice it names must be one the world holds.
        if (row.voice != nullptr) EXPECT_EQ(world().voices.count(sim::HashKey(row.voice)), 1u) << row.voice;
    }
}

TEST_F(CatalogueTest, ABuiltInModelTheGameRejectsIsLeftOut) {
    struct Case {
        const char* model;
        bool valid;
        bool inCdImage;
        sim::ModelKind kind;
        std::vector<std::string> names;
        std::vector<std::string> checks;  // the model checks made for the rejected hash
    };
    // The checks stop at the first that fails: an invalid model costs one call, one missing from
    // the image two, and a non-ped all three. Only the model row is left out. The patch row on the
    // same story model stays, since patch rows are never checked.
    const Case cases[] = {
        {"player_one", false, true, sim::ModelKind::Human, BuiltInsBut({"Franklin"}, {}),
         {"IS_MODEL_VALID(0x9B22DBAF)"}},
        {"player_one", true, false, sim::ModelKind::Human, BuiltInsBut({"Franklin"}, {}),
         {"IS_MODEL_VALID(0x9B22DBAF)", "IS_MODEL_IN_CDIMAGE(0x9B22DBAF)"}},
        {"mp_f_freemode_01", false, false, sim::ModelKind::Human, BuiltInsBut({"MP Female"}, {}),
         {"IS_MODEL_VALID(0x9C9EFFD8)"}},
        {"player_two", true, true, sim::ModelKind::Vehicle, BuiltInsBut({"Trevor"}, {}),
         {"IS_MODEL_VALID(0x9B810FA2)", "IS_MODEL_IN_CDIMAGE(0x9B810FA2)", "IS_MODEL_A_PED(0x9B810FA2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (!c.valid ? " invalid" : !c.inCdImage ? " not in the image" : " no ped"));
        sim::Model& model = world().models.at(sim::HashKey(c.model));
        model.valid = c.valid;
        model.inCdImage = c.inCdImage;
        model.kind = c.kind;
        // Each case rebuilds the built-in rows from an empty catalogue and call log.
        SkinCatalogue.clear();
        ClearCalls();

        AddBuiltInEntries();

        EXPECT_EQ(CatalogueNames(), c.names);
        std::vector<std::string> checks;
        char hash[16];
        // Formatted as the log prints hashes, so only the rejected model's checks are picked. Its
        // GET_HASH_KEY calls carry the name, not the hash.
        std::snprintf(hash, sizeof hash, "0x%08X", model.hash);
        for (const std::string& call : Calls()) {
            if (call.find(hash) != std::string::npos) checks.push_back(call);
        }
        EXPECT_EQ(checks, c.checks);
        // Restored so that the next case meets only its own rejection.
        model.valid = true;
        model.inCdImage = true;
        model.kind = sim::ModelKind::Human;
    }
}

// One full build: the game's refusals, the list and the cache before it, and the menu, the hashing
// and the cache file after it.
struct BuildCase {
    const char* name;
    std::vector<const char*> rejected;  // built-in models the game refuses
    bool hasList;
    std::vector<std::string> listed;
    const char* cache;  // nullptr: no cache file
    std::vector<std::string> names;
    std::vector<std::string> hashedAfterBuiltIns;  // the import's names, then the cache's when read
    const char* cacheAfter;  // nullptr: no cache file
};

// Lets gtest name a failing parameter by its case name rather than by its bytes.
void PrintTo(const BuildCase& c, std::ostream* out) { *out << c.name; }

class BuildTest : public CatalogueTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(BuildTest, ListsBuiltInsThenAddOnsThenTheCacheWhenSmall) {
    const BuildCase& c = GetParam();
    // Marking a model invalid is enough to reject it, as the rejection test shows.
    for (const char* model : c.rejected) world().models.at(sim::HashKey(model)).valid = false;
    if (c.hasList) WriteAddonList(sim::AddonListText(c.listed));
    if (c.cache != nullptr) {
        MakeCacheFolders();  // creates the folders
        WriteFile(cachePath(), c.cache);
    }

    BuildSkinCatalogue();

    EXPECT_EQ(CatalogueNames(), c.names);
    EXPECT_EQ(NamesHashedAfterBuiltIns(), c.hashedAfterBuiltIns);
    // One feed message, giving the catalogue's full size with the built-in rows counted.
    EXPECT_EQ(FeedTexts(), std::vector<std::string>{"Skin menu: ~g~" + std::to_string(c.names.size()) + " ~s~skins/patches"});
    // A null cacheAfter means the build must leave no cache file at all.
    if (c.cacheAfter == nullptr) {
        EXPECT_FALSE(PathExists(cachePath()));
    } else {
        EXPECT_EQ(ReadFile(cachePath()), c.cacheAfter);
    }
}

// The built-in rows' models, each of the patch rows' and model rows' once: what the game may refuse.
std::vector<const char*> EveryBuiltInModel() {
    std::vector<const char*> models;
    for (const BuiltInRow& row : BuiltInRows) {
        // Patch rows use the story models that model rows already name, so skipping them lists
        // each model once.
        if (!row.isPatch) models.push_back(row.modelName);
    }
    return models;
}

std::vector<std::string> PatchRows() {
    std::vector<std::string> names;
    for (const BuiltInRow& row : BuiltInRows) {
        if (row.isPatch) names.push_back(row.displayName);
    }
    return names;
}

// The cache is read only when the list leaves eight rows or fewer. One add-on makes nine and skips
// it. Two refused built-ins bring two add-ons back to eight, so the cache just written is read and
// its names are hashed again without being listed twice. A repeated name, a built-in's model, a
// vehicle or a prop never adds a row. Repeats are still cached, but vehicles and props are not.
// Without a list, the cache is left as it was.
INSTANTIATE_TEST_SUITE_P(
    Sources, BuildTest,
    ::testing::Values(
        BuildCase{"BuiltInsOnly", {}, false, {}, nullptr, BuiltInsAnd({}), {}, nullptr},
        BuildCase{"CacheReadWhenTheListIsMissing", {}, false, {}, "cached_c\n", BuiltInsAnd({"cached_c"}),
                  {"cached_c"}, "cached_c\n"},
        BuildCase{"NineAfterTheImportSkipsTheCache", {}, true, {"addon_a"}, nullptr, BuiltInsAnd({"addon_a"}),
                  {"addon_a"}, "addon_a\n"},
        BuildCase{"TwoRejectedBuiltInsLetTheCacheBeRead", {"mp_m_freemode_01", "mp_f_freemode_01"}, true,
                  {"addon_a", "addon_b"}, nullptr,
                  BuiltInsBut({"MP Male", "MP Female"}, {"addon_a", "addon_b"}),
                  {"addon_a", "addon_b", "addon_a", "addon_b"}, "addon_a\naddon_b\n"},
        BuildCase{"OneRejectedBuiltInStillSkipsTheCache", {"mp_f_freemode_01"}, true, {"addon_a", "addon_b"}, nullptr,
                  BuiltInsBut({"MP Female"}, {"addon_a", "addon_b"}),
                  {"addon_a", "addon_b"}, "addon_a\naddon_b\n"},
        BuildCase{"EveryModelRejectedLeavesThePatches", EveryBuiltInModel(), false, {}, nullptr, PatchRows(), {}, nullptr},
        BuildCase{"ADuplicateKeepsTheFirstName", {}, true, {"player_zero", "addon_a", "addon_a", "addon_b"}, nullptr,
                  BuiltInsAnd({"addon_a", "addon_b"}), {"player_zero", "addon_a", "addon_a", "addon_b"},
                  "player_zero\naddon_a\naddon_a\naddon_b\n"},
        BuildCase{"AVehicleOrPropInTheListIsNeitherListedNorCached", {}, true, {"a_vehicle", "addon_a", "a_prop"},
                  nullptr, BuiltInsAnd({"addon_a"}), {"a_vehicle", "addon_a", "a_prop"},
                  "addon_a\n"},
        BuildCase{"AVehicleInTheCacheIsNotListed", {}, false, {}, "a_vehicle\ncached_c\n", BuiltInsAnd({"cached_c"}),
                  {"a_vehicle", "cached_c"}, "a_vehicle\ncached_c\n"},
        BuildCase{"AListOfVehiclesOnlyEmptiesTheCache", {}, true, {"a_vehicle"}, "a_vehicle\ncached_c\n",
                  BuiltInsAnd({}), {"a_vehicle"}, ""}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

// Enhanced holds every file of its folder from its start for the session: a cache there at the
// game's start cannot be replaced. The new one written beside it is deleted, the old one stays,
// and the menu is what it would be anyway: the list's rows, or the old cache's when the list
// gives none. A cache made after the start is free, and the next session replaces it.
TEST_F(CatalogueTest, ACacheTheEnhancedGameHoldsStaysAsItWas) {
    // A record whose <PropsName> comes after a line break: the list opens yet yields no names.
    const char* const Gap = "<Name>addon_a</Name>\n<PropsName>";
    struct Case {
        const char* what;
        const char* list;   // nullptr: none
        const char* cache;  // at the game's start; nullptr: none
        std::vector<std::string> added;
        CacheFate fate;
        const char* cacheAfter;
        const char* nextSession;  // the cache after a start with nothing held
    };
    // Kept in a string that outlives the cases, which hold its c_str.
    const std::string listAB = sim::AddonListText({"addon_a", "addon_b"});
    const Case cases[] = {
        {"a list of other names", listAB.c_str(), "cached_c\n", {"addon_a", "addon_b"}, CacheFate::Stale, "cached_c\n",
         "addon_a\naddon_b\n"},
        {"a list of no names", Gap, "cached_c\n", {"cached_c"}, CacheFate::Stale, "cached_c\n", ""},
        {"no list", nullptr, "cached_c\n", {"cached_c"}, CacheFate::LeftAlone, "cached_c\n", "cached_c\n"},
        {"a list of the names it holds", listAB.c_str(), "addon_a\naddon_b\n", {"addon_a", "addon_b"}, CacheFate::LeftAlone,
         "addon_a\naddon_b\n", "addon_a\naddon_b\n"},
        {"no cache at the game's start", listAB.c_str(), nullptr, {"addon_a", "addon_b"}, CacheFate::Written,
         "addon_a\naddon_b\n", "addon_a\naddon_b\n"},
    };
    // The Enhanced executable is installed for every case below.
    sim::UseGameExecutable(disk, sim::EnhancedExecutable);
    // Where the new cache is written beside the held one; every build must leave this file gone.
    const std::string temporary = cachePath() + ".tmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the list and the cache, then marks the files present now as held by the
        // game, as at its start.
        std::remove(addonListPath().c_str());
        if (c.list != nullptr) WriteAddonList(c.list);
        std::remove(cachePath().c_str());
        MakeCacheFolders();
        if (c.cache != nullptr) WriteFile(cachePath(), c.cache);
        world().heldByGame.clear();
        sim::HoldFilesAsEnhanced(gameDir);
        world().feed.clear();

        const CataloguePlan plan = BuildSkinCatalogue();

        EXPECT_EQ(CatalogueNames(), BuiltInsAnd(c.added));
        EXPECT_EQ(plan.cacheFate, c.fate);
        // The block is HeldOpen exactly when the cache goes stale, and Unknown otherwise.
        EXPECT_EQ(plan.cacheBlock, c.fate == CacheFate::Stale ? CacheBlock::HeldOpen : CacheBlock::Unknown);
        EXPECT_EQ(ReadFile(cachePath()), c.cacheAfter);
        EXPECT_FALSE(PathExists(temporary));

        // With the fix installed, or the game started before the cache was made: nothing held.
        world().heldByGame.clear();
        // A second build with nothing held shows what the next session leaves: the held cache
        // replaced, or emptied when the list gives no names.
        BuildSkinCatalogue();
        EXPECT_EQ(ReadFile(cachePath()), c.nextSession);
    }
}

TEST_F(CatalogueTest, TwoBuildsInARowGiveTheSameList) {
    // player_two is Trevor's model, so only the two add-ons join the built-in rows.
    WriteAddonList(sim::AddonListText({"addon_b", "player_two", "addon_a"}));
    BuildSkinCatalogue();
    const std::vector<std::string> first = CatalogueNames();
    // A second build over the same list must give the same rows, not twice as many.
    BuildSkinCatalogue();
    EXPECT_EQ(CatalogueNames(), first);
    EXPECT_EQ(first, BuiltInsAnd({"addon_b", "addon_a"}));
    // Each build posts its own feed message.
    EXPECT_EQ(FeedTexts(), (std::vector<std::string>{SkinMenuFeed(2), SkinMenuFeed(2)}));
}

TEST_F(CatalogueTest, PatchEntriesAreAlwaysAddedAndNeverCountAsDuplicates) {
    // A patch entry is added without any check, even for a hash the world does not have.
    AddPatchEntry("[PATCH] unchecked", 0x11111111u);
    AddModelEntry("Michael", Michael);
    // A second model entry for Michael still costs all three checks before it is dropped as a
    // repeat.
    AddModelEntry("again", Michael);
    // A patch entry with Michael's hash is added all the same: patches never count as repeats and
    // cost no calls.
    AddPatchEntry("[PATCH] again", Michael);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"IS_MODEL_VALID(0x0D7114C9)", "IS_MODEL_IN_CDIMAGE(0x0D7114C9)",
                                                 "IS_MODEL_A_PED(0x0D7114C9)", "IS_MODEL_VALID(0x0D7114C9)",
                                                 "IS_MODEL_IN_CDIMAGE(0x0D7114C9)", "IS_MODEL_A_PED(0x0D7114C9)"}));
    EXPECT_EQ(CatalogueNames(), (std::vector<std::string>{"[PATCH] unchecked", "Michael", "[PATCH] again"}));
}

}  // namespace
