// Every outside call the plugin relies on, made to fail in turn. Each failure must stay silent
// and leave the player's files as they were.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "actions/apply.h"
#include "actions/companions.h"
#include "actions/model_load.h"
#include "catalogue/skin_cache.h"
#include "catalogue_fixtures.h"
#include "menu/menu_input.h"
#include "test_support.h"

namespace {

// Cases that fall back on this cache expect only cached_c in the catalogue, so the CRLF ending and
// the padded, tab-ended second line must not add entries of their own.
const char OldCache[] = "cached_c\r\n  an unknown model\t\n";
// The cache the plugin writes from a list naming addon_a and addon_b: one name per line, LF
// endings, in list order; cases that end with it compare it byte for byte.
const char NewCache[] = "addon_a\naddon_b\n";
// The start's feed line: the built-in rows alone, and one or two add-on rows more.
const std::string CountBuiltIns = SkinMenuFeed(0), CountPlusOne = SkinMenuFeed(1), CountPlusTwo = SkinMenuFeed(2);

// Declared ahead so FaultCase can hold arrange and verify functions that take the fixture.
class FaultTest;

// What the test does after the first frame; Load does nothing more, so only loading is tested.
enum class Action { Load, ApplyPatch, ApplyModel, ApplyCompanion };

// One row of the table: arrange runs after the list and old cache are written and before the
// plugin loads, and the remaining fields are the state the test expects afterwards.
struct FaultCase {
    const char* name;
    void (*arrange)(FaultTest&);
    bool list;      // the add-on list names addon_a and addon_b
    bool oldCache;  // the cache beside the plugin holds OldCache beforehand
    Action action;
    std::vector<std::string> feed;
    std::vector<std::string> added;  // catalogue entries after the eight built-ins
    const char* cacheAfter;          // nullptr: no cache file beside the plugin
    bool folders;                    // scripts\config beside the plugin afterwards
    void (*verify)(FaultTest&);      // what else the failure promises; may be null
};

// Lets GoogleTest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// The using lines make GameTest's protected members reachable from the free arrange and verify
// functions, which get only a FaultTest&.
class FaultTest : public GameTest, public ::testing::WithParamInterface<FaultCase> {
public:
    using GameTest::gameDir;
    using GameTest::profileDir;
    using GameTest::cachePath;
    // Temporary folder standing in for the game executable's folder, so a fallback that writes
    // beside the executable can be checked there.
    std::string exeDir;
    // The process's working folder during the test; a cache path left relative would land here,
    // which NoFolderAnywhere and NoCachePathTouched require to stay empty.
    std::string workDir;

    // A profile folder whose path has exactly `length` characters, holding the add-on list.
    void UseProfileOfLength(std::size_t length) {
        std::string profile = profileDir + "/";
        // Pads with 'p' to the wanted length; if profileDir is 40 characters, the slash makes 41
        // and length 259 adds 218 of them. `length` must exceed profileDir's size plus one, or the
        // subtraction wraps.
        profile += std::string(length - profile.size(), 'p');
        // These cases set `list` false, so the add-on list exists only under this profile and
        // reading addon_a and addon_b proves the profile was used.
        WriteFile(sim::MakeDocumentsFolder(profile + "/Documents"), sim::AddonListText({"addon_a", "addon_b"}));
        ASSERT_EQ(profile.size(), length);
        world().environment["USERPROFILE"] = profile;
    }

    // Returns false for a folder that cannot be opened, so a missing folder never passes as empty;
    // only "." and ".." are ignored.
    static bool IsEmptyFolder(const std::string& path) {
        DIR* dir = opendir(path.c_str());
        if (dir == nullptr) return false;
        int entries = 0;
        while (dirent* e = readdir(dir)) {
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") ++entries;
        }
        closedir(dir);
        return entries == 0;
    }

    // Looked up with at(), so it throws if no model has addon_a's hash.
    static sim::Model& AddonA() { return sim::TheWorld().models.at(sim::HashKey("addon_a")); }

protected:
    // GameTest's setup runs first so the world exists before models, the executable path and the
    // working folder are set on it.
    void SetUp() override {
        GameTest::SetUp();
        AddTestModels();
        exeDir = MakeTempDir("exe");
        // The executable's path sits inside exeDir, so a plugin falling back on the executable's
        // folder writes where CacheBesideTheExe looks.
        world().exePath = exeDir + "/GTA5.exe";
        // A bare relative path would land in the working folder; make that one we can inspect.
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        // Saved because the working folder is process-wide; TearDown must restore it before the
        // temporary folders are removed.
        originalDir = cwd;
        workDir = MakeTempDir("cwd");
        ASSERT_EQ(chdir(workDir.c_str()), 0);
    }

    void TearDown() override {
        EXPECT_EQ(chdir(originalDir.c_str()), 0);
        // Both temporary folders go only after the working folder has moved out of workDir, and
        // before GameTest tears down the world.
        std::string command = "rm -rf '" + exeDir + "' '" + workDir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        GameTest::TearDown();
    }

private:
    std::string originalDir;
};

// Setup runs in a fixed order: default add-on list, old cache, then the case's arrange, which may
// override either; then the plugin loads and runs one frame before the action.
TEST_P(FaultTest, FailsSilentlyAndKeepsTheFiles) {
    const FaultCase& c = GetParam();
    if (c.list) WriteAddonList(sim::AddonListText({"addon_a", "addon_b"}));
    if (c.oldCache) {
        // The cache folders must exist before OldCache can be written into them.
        MakeCacheFolders();
        WriteFile(cachePath(), OldCache);
    }
    if (c.arrange != nullptr) c.arrange(*this);

    LoadPlugin();
    // One frame builds the catalogue and shows the start's feed line that c.feed begins with.
    RunFrames(1);
    switch (c.action) {
    case Action::Load: break;
    case Action::ApplyPatch: ApplySkinEntry(RowOf("[PATCH] Story as Franklin"), CompanionAsked); break;
    // BuiltInRowCount is the index of the first row after the built-ins, the first add-on the list
    // names.
    case Action::ApplyModel: ApplySkinEntry(BuiltInRowCount, CompanionAsked); break;  // addon_a
    case Action::ApplyCompanion:
        // Shift held while applying turns the row into a companion spawn.
        world().keys[VK_SHIFT] = true;
        ApplySkinEntry(BuiltInRowCount, CompanionAsked);  // addon_a
        break;
    }

    // The feed must match exactly, so any message beyond the expected ones breaks the silence the
    // case promises.
    EXPECT_EQ(FeedTexts(), c.feed);
    EXPECT_EQ(CatalogueNames(), BuiltInsAnd(c.added));
    if (c.cacheAfter == nullptr) {
        EXPECT_FALSE(PathExists(cachePath()));
    } else {
        EXPECT_EQ(ReadFile(cachePath()), c.cacheAfter);
    }
    // The flag covers both levels: scripts and scripts\config exist together or not at all.
    EXPECT_EQ(PathExists(gameDir + "/scripts/config"), c.folders);
    EXPECT_EQ(PathExists(gameDir + "/scripts"), c.folders);
    // No case may leave the temporary file behind, whichever step failed.
    EXPECT_FALSE(PathExists(cachePath() + ".tmp"));
    if (c.verify != nullptr) c.verify(*this);
}

// With the Documents lookup failing, USERPROFILE is all there is to go by.
void ProfileMissing(FaultTest&) {
    sim::TheWorld().documentsPath.clear();
    sim::TheWorld().environment.erase("USERPROFILE");
}
// The table expects an empty variable to behave like a missing one: old cache kept, cached_c read.
void ProfileEmpty(FaultTest&) {
    sim::TheWorld().documentsPath.clear();
    sim::TheWorld().environment["USERPROFILE"] = "";
}
// The table expects a 259-character profile to be read and a 260-character one to fall back on the
// old cache.
void Profile259(FaultTest& t) { t.UseProfileOfLength(259); }
void Profile260(FaultTest& t) { t.UseProfileOfLength(260); }
// The Documents lookup still works here, so the list is found without USERPROFILE and the new
// cache is written.
void ProfileMissingDocumentsKnown(FaultTest&) { sim::TheWorld().environment.erase("USERPROFILE"); }
void DocumentsUnknown(FaultTest&) { sim::TheWorld().documentsPath.clear(); }
void CommitRefused(FaultTest&) { sim::TheWorld().commitFails = true; }
// Fails every file open whose path contains this text; the case expects the list's names absent
// and the old cache untouched.
void ListUnreadable(FaultTest&) { sim::TheWorld().failOpenContaining = "ap_m.xml"; }
void FoldersRefused(FaultTest&) { sim::TheWorld().createDirectoryFails = true; }
// Used twice: with no list it blocks reading the old cache, with the list it blocks writing the
// new one; either way OldCache stays on disk.
void CacheUnopenable(FaultTest&) { sim::TheWorld().failOpenContaining = "_Pellucan.ini"; }
// Writes break off after three bytes, so the temporary file is left part-written; the old cache
// must survive and no .tmp remain.
void WriteBreaksOff(FaultTest&) { sim::TheWorld().failWriteAfterBytes = 3; }
void ReplaceRefused(FaultTest&) { sim::TheWorld().moveFileFails = true; }
void NoModuleHandle(FaultTest&) { sim::TheWorld().moduleHandleExFails = true; }
void NoModuleFileName(FaultTest&) { sim::TheWorld().moduleFileNameFails = true; }
void NoPlayerObject(FaultTest&) { sim::TheWorld().Player().hasObject = false; }
void NullModelRecord(FaultTest&) { sim::TheWorld().Player().nullModelRecord = true; }
// framesToLoad of -1 keeps the model from ever reporting loaded, so the wait must give up.
void NeverLoads(FaultTest&) { FaultTest::AddonA().framesToLoad = -1; }
void PedNotCreated(FaultTest&) { sim::TheWorld().createPedFails = true; }
void GroupFull(FaultTest&) {
    sim::World& w = sim::TheWorld();
    // Starting at 1 creates GroupSize - 1 followers of addon_b;
    // RefusedCompanionDeletedModelReleased checks that count is unchanged after the refusal.
    for (int i = 1; i < sim::World::GroupSize; ++i) w.CreatePed(sim::HashKey("addon_b"), 0, 0, 0, 0).group = w.playerGroup;
}

void CacheBesideTheExe(FaultTest& t) {
    EXPECT_EQ(ReadFile(t.exeDir + "/scripts/config/_Pellucan.ini"), NewCache);
}

// Nothing may appear beside the executable, and nothing in the working folder, where a relative
// path would have landed.
void NoFolderAnywhere(FaultTest& t) {
    EXPECT_FALSE(PathExists(t.exeDir + "/scripts"));
    EXPECT_TRUE(FaultTest::IsEmptyFolder(t.workDir));
}

// Matches by prefix, because each logged call carries its mode and path after the call's name.
bool Logged(const std::string& prefix) {
    for (const std::string& call : sim::TheWorld().fileCalls) {
        if (call.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

// After the flush to disk fails, the temporary file is deleted and never moved over the cache, so
// OldCache stays.
void TemporaryRemovedNotMoved(FaultTest&) {
    EXPECT_TRUE(Logged("_commit"));
    EXPECT_TRUE(Logged("DeleteFileW"));
    EXPECT_FALSE(Logged("MoveFileExW"));
}

// A plugin path one character too long for the 260-character buffer, in a folder that exists:
// cut off, it would end inside the file name, so the cut path's folder is that real folder.
std::string LongPluginFolder(FaultTest& t) {
    const std::string file = "/PellucanOrvisten.asi";
    // With a 40-character gameDir this gives 198 'd's: 40 + 1 + 198 = 239 characters of folder,
    // and the 21-character file part makes 260. gameDir must be shorter than 238 characters or the
    // count wraps.
    return t.gameDir + "/" + std::string(260 - t.gameDir.size() - 1 - file.size(), 'd');
}

void ModulePathFillsTheBuffer(FaultTest& t) {
    std::string folder = LongPluginFolder(t);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    sim::TheWorld().pluginPath = folder + "/PellucanOrvisten.asi";
    ASSERT_EQ(sim::TheWorld().pluginPath.size(), 260u);
}

void ModulePathFillsTheBufferBesideAnOldCache(FaultTest& t) {
    ModulePathFillsTheBuffer(t);
    std::string folder = LongPluginFolder(t);
    // Parent before child, so scripts\config can be created and the old cache written into it.
    for (const char* part : {"/scripts", "/scripts/config"}) mkdir((folder + part).c_str(), 0755);
    WriteFile(folder + "/scripts/config/_Pellucan.ini", OldCache);
}

// No folder created, nothing opened under the long folder, no write opened anywhere, no temporary
// file, and an empty working folder: the cut path is used for nothing.
void NoCachePathTouched(FaultTest& t) {
    EXPECT_FALSE(Logged("CreateDirectoryW"));
    // The prefix includes the long folder, so opens elsewhere, such as the add-on list's, still
    // pass.
    EXPECT_FALSE(Logged("_wfopen(r) " + LongPluginFolder(t)));
    EXPECT_FALSE(Logged("_wfopen(rb) " + LongPluginFolder(t)));
    EXPECT_FALSE(Logged("_wfopen(w)"));
    EXPECT_FALSE(PathExists(LongPluginFolder(t) + "/scripts/config/_Pellucan.ini.tmp"));
    EXPECT_TRUE(FaultTest::IsEmptyFolder(t.workDir));
}

void NoCachePathTouchedOldCacheKept(FaultTest& t) {
    NoCachePathTouched(t);
    EXPECT_EQ(ReadFile(LongPluginFolder(t) + "/scripts/config/_Pellucan.ini"), OldCache);
}

void NoFolderBesideTheLongPath(FaultTest& t) {
    NoCachePathTouched(t);
    EXPECT_FALSE(PathExists(LongPluginFolder(t) + "/scripts"));
}

// The cache already holds the list's names, byte for byte; or it does, but cannot be read.
void CacheAlreadyNew(FaultTest& t) {
    MakeCacheFolders();
    WriteFile(t.cachePath(), NewCache);
}
void CacheAlreadyNewButUnreadable(FaultTest& t) {
    CacheAlreadyNew(t);
    sim::TheWorld().failOpenContaining = "_Pellucan.ini";
    // Only reading fails, so the write, flush and move can still go through, as ReplacedInOrder
    // expects.
    sim::TheWorld().failOpenMode = "rb";
}

// The file calls of the cache's replacement from the temporary file on, in their order.
std::vector<std::string> ReplacementCalls() {
    std::vector<std::string> calls;
    for (const std::string& call : sim::TheWorld().fileCalls) {
        // Each match records only its kind, not its path, so the comparison checks kinds and order
        // alone.
        for (const char* kind : {"_wfopen(w) ", "_commit", "MoveFileExW ", "DeleteFileW "}) {
            if (call.compare(0, std::strlen(kind), kind) == 0) calls.push_back(kind);
        }
    }
    return calls;
}

void NothingWritten(FaultTest&) {
    // The cache was read, found equal to the new names, and left without any replacement call.
    EXPECT_TRUE(Logged("_wfopen(rb) "));
    EXPECT_EQ(ReplacementCalls(), std::vector<std::string>{});
}

void ReplacedInOrder(FaultTest&) {
    // Temporary file written, flushed to disk, then moved over the cache, in that order and with
    // no delete.
    EXPECT_EQ(ReplacementCalls(), (std::vector<std::string>{"_wfopen(w) ", "_commit", "MoveFileExW "}));
}

void HashUntouched(FaultTest&) {
    // The player's hash stays player_zero and the model record has no stray writes after the
    // failed patch.
    EXPECT_EQ(sim::TheWorld().Player().ActiveHash(), sim::HashKey("player_zero"));
    EXPECT_EQ(sim::ModelRecordStrayWrites(sim::TheWorld().Player().modelRecord), "");
}

std::size_t CallsOf(const char* native) {
    std::size_t n = 0;
    // Each matching call adds one, since the bool comparison converts to 0 or 1.
    for (const sim::NativeCall& call : sim::TheWorld().calls) n += std::string(call.name) == native;
    return n;
}

// The wait checks HAS_MODEL_LOADED exactly ModelLoadChecks times before giving up; the model is
// then released once with no request left and the player model unchanged.
void PlayerUnchangedModelReleased(FaultTest&) {
    EXPECT_EQ(sim::TheWorld().PlayerModel(), sim::HashKey("player_zero"));
    EXPECT_EQ(CallsOf("SET_PLAYER_MODEL"), 0u);
    EXPECT_EQ(CallsOf("HAS_MODEL_LOADED"), static_cast<std::size_t>(ModelLoadChecks));
    EXPECT_EQ(FaultTest::AddonA().releases, 1);
    EXPECT_FALSE(FaultTest::AddonA().requested);
}

// Neither a registered companion nor any ped but the player remains, and the model is released
// once.
void NoCompanionModelReleased(FaultTest&) {
    EXPECT_TRUE(CompanionRegistry.empty());
    EXPECT_EQ(sim::TheWorld().peds.size(), 1u) << "only the player";
    EXPECT_EQ(FaultTest::AddonA().releases, 1);
    EXPECT_FALSE(FaultTest::AddonA().requested);
}

// The refused companion was created, as the last ped in the list, then deleted; the group keeps
// GroupSize - 1 followers, and no voice is set on the refused ped.
void RefusedCompanionDeletedModelReleased(FaultTest&) {
    EXPECT_TRUE(CompanionRegistry.empty());
    const sim::Ped& refused = sim::TheWorld().peds.back();
    EXPECT_EQ(refused.model, sim::HashKey("addon_a"));
    EXPECT_FALSE(refused.exists);
    EXPECT_EQ(sim::TheWorld().GroupFollowers(sim::TheWorld().playerGroup), sim::World::GroupSize - 1);
    EXPECT_EQ(CallsOf("SET_AMBIENT_VOICE_NAME"), 0u);
    EXPECT_EQ(FaultTest::AddonA().releases, 1);
    EXPECT_FALSE(FaultTest::AddonA().requested);
}

// The name lambda makes each case's name its test name, so the names must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    OutsideCalls, FaultTest,
    ::testing::Values(
        FaultCase{"ProfileVariableMissing", ProfileMissing, true, true, Action::Load, {CountPlusOne}, {"cached_c"}, OldCache,
                  true, nullptr},
        FaultCase{"ProfileVariableEmpty", ProfileEmpty, true, true, Action::Load, {CountPlusOne}, {"cached_c"}, OldCache,
                  true, nullptr},
        FaultCase{"ProfileOf259CharactersIsUsed", Profile259, false, true, Action::Load, {CountPlusTwo},
                  {"addon_a", "addon_b"}, NewCache, true, nullptr},
        FaultCase{"ProfileOf260CharactersIsRefused", Profile260, false, true, Action::Load, {CountPlusOne}, {"cached_c"},
                  OldCache, true, nullptr},
        FaultCase{"ProfileVariableMissingDocumentsKnown", ProfileMissingDocumentsKnown, true, true, Action::Load,
                  {CountPlusTwo}, {"addon_a", "addon_b"}, NewCache, true, nullptr},
        FaultCase{"DocumentsLookupFailsTheProfileIsUsed", DocumentsUnknown, true, true, Action::Load, {CountPlusTwo},
                  {"addon_a", "addon_b"}, NewCache, true, nullptr},
        FaultCase{"AddonListUnreadable", ListUnreadable, true, true, Action::Load, {CountPlusOne}, {"cached_c"}, OldCache,
                  true, nullptr},
        FaultCase{"FoldersNotCreatable", FoldersRefused, true, false, Action::Load, {CountPlusTwo}, {"addon_a", "addon_b"},
                  nullptr, false, nullptr},
        FaultCase{"CacheNotOpenableForReading", CacheUnopenable, false, true, Action::Load, {CountBuiltIns}, {}, OldCache,
                  true, nullptr},
        FaultCase{"CacheNotOpenableForWriting", CacheUnopenable, true, true, Action::Load, {CountPlusTwo},
                  {"addon_a", "addon_b"}, OldCache, true, nullptr},
        FaultCase{"WriteFailsPartWay", WriteBreaksOff, true, true, Action::Load, {CountPlusTwo}, {"addon_a", "addon_b"},
                  OldCache, true, nullptr},
        FaultCase{"UnchangedCacheIsLeftAlone", CacheAlreadyNew, true, false, Action::Load, {CountPlusTwo},
                  {"addon_a", "addon_b"}, NewCache, true, NothingWritten},
        FaultCase{"ChangedCacheIsReplaced", nullptr, true, true, Action::Load, {CountPlusTwo}, {"addon_a", "addon_b"},
                  NewCache, true, ReplacedInOrder},
        FaultCase{"UnreadableCacheIsRewritten", CacheAlreadyNewButUnreadable, true, false, Action::Load, {CountPlusTwo},
                  {"addon_a", "addon_b"}, NewCache, true, ReplacedInOrder},
        FaultCase{"FlushToDiskFails", CommitRefused, true, true, Action::Load, {CountPlusTwo}, {"addon_a", "addon_b"},
                  OldCache, true, TemporaryRemovedNotMoved},
        FaultCase{"ReplaceFails", ReplaceRefused, true, true, Action::Load, {CountPlusTwo}, {"addon_a", "addon_b"},
                  OldCache, true, nullptr},
        FaultCase{"NoModuleHandleUsesTheExeFolder", NoModuleHandle, true, false, Action::Load, {CountPlusTwo},
                  {"addon_a", "addon_b"}, nullptr, false, CacheBesideTheExe},
        FaultCase{"NoModuleFileNameReadsNothing", NoModuleFileName, false, true, Action::Load, {CountBuiltIns}, {}, OldCache,
                  true, nullptr},
        FaultCase{"NoModuleFileNameWritesNothingAnywhere", NoModuleFileName, true, false, Action::Load, {CountPlusTwo},
                  {"addon_a", "addon_b"}, nullptr, false, NoFolderAnywhere},
        FaultCase{"ModulePathFillsTheBufferReadsNothing", ModulePathFillsTheBufferBesideAnOldCache, false, false,
                  Action::Load, {CountBuiltIns}, {}, nullptr, false, NoCachePathTouchedOldCacheKept},
        FaultCase{"ModulePathFillsTheBufferWritesNothingAnywhere", ModulePathFillsTheBuffer, true, false,
                  Action::Load, {CountPlusTwo}, {"addon_a", "addon_b"}, nullptr, false, NoFolderBesideTheLongPath},
        FaultCase{"PatchWithoutPlayerObject", NoPlayerObject, true, false, Action::ApplyPatch,
                  {CountPlusTwo, "~r~Patch failed: ~s~[PATCH] Story as Franklin"},
                  {"addon_a", "addon_b"}, NewCache, true, HashUntouched},
        FaultCase{"PatchWithNullModelRecord", NullModelRecord, true, false, Action::ApplyPatch,
                  {CountPlusTwo, "~r~Patch failed: ~s~[PATCH] Story as Franklin"},
                  {"addon_a", "addon_b"}, NewCache, true, HashUntouched},
        FaultCase{"PlayerModelNeverLoads", NeverLoads, true, false, Action::ApplyModel,
                  {CountPlusTwo, "~r~Failed: addon_a"}, {"addon_a", "addon_b"}, NewCache, true,
                  PlayerUnchangedModelReleased},
        FaultCase{"CompanionModelNeverLoads", NeverLoads, true, false, Action::ApplyCompanion,
                  {CountPlusTwo, "~r~Failed: addon_a"}, {"addon_a", "addon_b"}, NewCache, true, NoCompanionModelReleased},
        FaultCase{"CompanionPedNotCreated", PedNotCreated, true, false, Action::ApplyCompanion,
                  {CountPlusTwo, "~r~Failed to create ped"}, {"addon_a", "addon_b"}, NewCache, true,
                  NoCompanionModelReleased},
        FaultCase{"CompanionRefusedByAFullGroup", GroupFull, true, false, Action::ApplyCompanion,
                  {CountPlusTwo, "~r~Group full: ~s~addon_a"}, {"addon_a", "addon_b"}, NewCache, true,
                  RefusedCompanionDeletedModelReleased}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
