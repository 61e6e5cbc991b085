/*
 * Tests the add-on skin cache file: splitting its text into trimmed names, placing it beside the
 * plugin and making its folders, feeding its names into the catalogue plan, and writing it. A
 * write first reads the old file to compare bytes. Only when they differ does it write a temporary
 * file, commit it, close it and move it over the cache; the tests check that order in the
 * simulated world's record of file calls. Each SkinCacheTest case resets what it checks (the
 * catalogue, the file, the recorded calls), so no case sees another's results.
 */
#include "catalogue/skin_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "catalogue/game_models.h"
#include "catalogue_fixtures.h"
#include "sim/wide.h"
#include "test_support.h"

namespace {

// One ParseCacheLines case: a label for the trace, the file's bytes, and the names expected, in
// order.
struct LinesCase {
    const char* what;
    std::string content;
    std::vector<std::string> names;
};

// Whitespace here is only space, tab, CR, vertical tab and form feed, and only LF ends a line. So
// a CR inside a line survives, and a byte-order mark or bytes above 0x7F stay part of the name.
TEST(ParseCacheLines, OneTrimmedNamePerLine) {
    const LinesCase cases[] = {
        {"nothing", "", {}},
        {"blanks and tabs before, blanks and CR after", " \t addon_a  \r\n", {"addon_a"}},
        {"CRLF lines as the platform writes them", "addon_a\r\naddon_b\r\n", {"addon_a", "addon_b"}},
        {"empty and blank-only lines skipped", "\n\naddon_a\n   \n\t\r\n\v\f\naddon_b\n", {"addon_a", "addon_b"}},
        {"an inner blank kept", "superman bvs\n", {"superman bvs"}},
        {"key and value taken whole", "a=b\n[section]\n;c\n", {"a=b", "[section]", ";c"}},
        {"the last line without a line end", "addon_a\naddon_b", {"addon_a", "addon_b"}},
        {"a lone CR is no line end", "addon_a\raddon_b\n", {"addon_a\raddon_b"}},
        {"a byte-order mark stays in front", "\xEF\xBB\xBF" "addon_a\naddon_b\n", {"\xEF\xBB\xBF" "addon_a", "addon_b"}},
        {"high bytes are not whitespace", "\xA0\x85x\xA0\n", {"\xA0\x85x\xA0"}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseCacheLines(c.content), c.names);
    }
}

// Registers addon_a and addon_b as models of the game, so a cache naming them has known add-ons to
// offer; the cases' other names are unknown or built in.
class SkinCacheTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world().AddModel("addon_a");
        world().AddModel("addon_b");
    }
};

// The cache's text for these names: one a line.
std::string Lines(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    return text;
}

// Replaces each $G with the game folder. The next search starts after the inserted text, so a
// folder name that itself holds $G is not replaced again: with gameDir "/g", "$G\\x" becomes
// "/g\\x".
std::string WithGameDir(std::string text, const std::string& gameDir) {
    const std::string mark = "$G";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + gameDir.size())) {
        text.replace(at, mark.size(), gameDir);
    }
    return text;
}

// The cache path is the plugin's path up to its last separator, slash or backslash, whichever
// comes later, plus scripts\config\_Pellucan.ini; with no separator the file name itself is the
// prefix. The folders made on the host are that path with slashes.
TEST_F(SkinCacheTest, PathIsBesideThePluginAndItsFoldersAreMade) {
    struct Case {
        const char* what;
        std::string pluginPath;
        std::string path;
        std::string folder;  // on the host, must exist afterwards
    };
    const Case cases[] = {
        {"backslashes", "$G\\PellucanOrvisten.asi", "$G\\scripts\\config\\_Pellucan.ini", "$G/scripts/config"},
        {"slashes", "$G/PellucanOrvisten.asi", "$G/scripts\\config\\_Pellucan.ini", "$G/scripts/config"},
        {"a slash after the last backslash", "$G\\plugins/PellucanOrvisten.asi",
         "$G\\plugins/scripts\\config\\_Pellucan.ini", "$G/plugins/scripts/config"},
        {"a backslash after the last slash", "$G/plugins\\PellucanOrvisten.asi",
         "$G/plugins\\scripts\\config\\_Pellucan.ini", "$G/plugins/scripts/config"},
        {"no separator at all", "PellucanOrvisten.asi", "PellucanOrvisten.asiscripts\\config\\_Pellucan.ini",
         "$G/PellucanOrvisten.asiscripts/config"},
    };
    ASSERT_LT(gameDir.size(), 200u);
    ASSERT_EQ(mkdir((gameDir + "/plugins").c_str(), 0755), 0);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(gameDir.c_str()), 0);  // a bare file name makes the folders relative
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().pluginPath = WithGameDir(c.pluginPath, gameDir);
        EXPECT_EQ(sim::Utf8(MakeCacheFolders()), WithGameDir(c.path, gameDir));
        EXPECT_TRUE(PathExists(WithGameDir(c.folder, gameDir)));
        // The plugin is found through the module that holds MakeCacheFolders' own code, so the
        // address asked about is the function's.
        EXPECT_EQ(world().moduleHandleExFlags, 6u);
        EXPECT_EQ(world().moduleHandleExAddress, reinterpret_cast<const void*>(&MakeCacheFolders));
    }
    // Restores the working folder so later tests don't run inside this test's game folder.
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_TRUE(Calls().empty());
}

// An empty WidePath also reads as no names. Reading never creates the cache file, though
// MakeCacheFolders has made its folder.
TEST_F(SkinCacheTest, AMissingFileHoldsNoNamesButTheFoldersAreMade) {
    EXPECT_EQ(ReadSkinCache(MakeCacheFolders()), std::vector<std::string>{});
    EXPECT_EQ(ReadSkinCache(WidePath()), std::vector<std::string>{});
    EXPECT_TRUE(PathExists(gameDir + "/scripts/config"));
    EXPECT_FALSE(PathExists(cachePath()));
}

// Each case starts from the built-ins alone and a fresh file. PlanCacheRows offers a cached name
// only if the game knows its model, it isn't built in and the catalogue doesn't hold it yet. A
// kept byte-order mark turns the first name into an unknown model.
TEST_F(SkinCacheTest, ReadingOffersEachUsableNameOnce) {
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> added;
    };
    const Case cases[] = {
        {"one name per line", "addon_b\naddon_a\n", {"addon_b", "addon_a"}},
        {"CRLF and blanks around", "  addon_a \t\r\n\r\n   \r\n\taddon_b\r\n", {"addon_a", "addon_b"}},
        {"the same name twice", "addon_a\naddon_a\n", {"addon_a"}},
        {"a built-in model", "player_zero\nmp_f_freemode_01\n", {}},
        {"an unknown model, then a known one", "unknown_x\naddon_b", {"addon_b"}},
        {"a byte-order mark spoils the first name", "\xEF\xBB\xBF" "addon_a\r\naddon_b\r\n", {"addon_b"}},
    };
    const WidePath path = MakeCacheFolders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkinCatalogue.clear();
        AddBuiltInEntries();
        WriteFile(cachePath(), c.content);

        CataloguePlan plan;
        PlanCacheRows(plan, SkinCatalogue, ReadSkinCache(path), GameModels());

        EXPECT_EQ(CatalogueNames(), BuiltInsAnd(c.added));
        EXPECT_EQ(ReadFile(cachePath()), c.content) << "reading leaves the file alone";
    }
}

// readable is true just when a cache existed before the write. holdsNames stays false, since no
// case's old bytes match the new ones. The temporary file is gone after the move, and an empty
// WidePath doesn't fit, so nothing is written.
TEST_F(SkinCacheTest, WritingReplacesTheWholeFile) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        const char* before;  // nullptr: no file yet
        std::string after;
    };
    const Case cases[] = {
        {"two names, new file", {"addon_a", "superman bvs"}, nullptr, "addon_a\nsuperman bvs\n"},
        {"an empty list", {}, "addon_a\naddon_b\n", ""},
        {"a shorter list over a longer file", {"b"}, "a_much_longer_name\nand_another\n", "b\n"},
        {"names kept as bytes", {"a=b;c", "\xA0x", "player_zero", "player_zero"}, nullptr,
         "a=b;c\n\xA0x\nplayer_zero\nplayer_zero\n"},
    };
    const WidePath path = MakeCacheFolders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first makes a nullptr before mean no file, whatever the previous case
        // left behind.
        std::remove(cachePath().c_str());
        if (c.before != nullptr) WriteFile(cachePath(), c.before);

        const CacheAccess access = WriteSkinCache(path, Lines(c.names));

        EXPECT_TRUE(access.pathFits);
        EXPECT_EQ(access.readable, c.before != nullptr);
        EXPECT_FALSE(access.holdsNames);
        EXPECT_TRUE(access.replaceable);
        ASSERT_TRUE(PathExists(cachePath()));
        EXPECT_EQ(ReadFile(cachePath()), c.after);
        EXPECT_FALSE(PathExists(cachePath() + ".tmp"));
    }
    EXPECT_FALSE(WriteSkinCache(WidePath(), "addon_a\n").pathFits);
    EXPECT_TRUE(Calls().empty());
}

// What a power cut leaves: the new cache is wholly on the disk (flushed out of the C runtime's
// buffer and committed) and closed before a write-through move makes it the cache.
TEST_F(SkinCacheTest, TheNewFileIsOnTheDiskBeforeItBecomesTheCache) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
    };
    std::vector<std::string> many;
    for (int i = 0; i < 3000; ++i) many.push_back("addon_ped_" + std::to_string(i));  // 43 KB: many buffers full
    const Case cases[] = {
        {"one name", {"addon_a"}},
        {"more than the C runtime's buffer holds", many},
    };
    // The expected paths join the host's game folder to the backslashed part the code under test
    // builds.
    const std::string temporary = gameDir + "/scripts\\config\\_Pellucan.ini.tmp";
    const std::string cache = gameDir + "/scripts\\config\\_Pellucan.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string content;
        for (const std::string& name : c.names) content += name + "\n";
        const WidePath path = MakeCacheFolders();
        WriteFile(cachePath(), "old_name\n");
        // Cleared after the test's own WriteFile, so only WriteSkinCache's calls and commits are
        // compared.
        world().fileCalls.clear();
        world().committed.clear();

        WriteSkinCache(path, Lines(c.names));

        EXPECT_EQ(world().fileCalls, (std::vector<std::string>{
                                         "_wfopen(rb) " + cache,
                                         "fclose " + cache,
                                         "_wfopen(w) " + temporary,
                                         "_commit " + temporary,
                                         "fclose " + temporary,
                                         "MoveFileExW " + temporary + " -> " + cache +
                                             " flags=MOVEFILE_REPLACE_EXISTING|MOVEFILE_WRITE_THROUGH",
                                     }));
        // All of it on the disk when committed, not only what filled the C runtime's buffer.
        EXPECT_EQ(world().committed[temporary].size(), content.size()) << "bytes on the disk at the commit";
        // EXPECT_TRUE on == keeps a failure from printing 43 KB on each side; the size check above
        // already shows how far off it is.
        EXPECT_TRUE(world().committed[temporary] == content) << "the bytes on the disk at the commit";
        EXPECT_EQ(ReadFile(cachePath()), content);
    }
}

// A start whose list gives the names the cache already holds, byte for byte as the platform's
// text mode writes them, leaves the file alone: no temporary file, no flush, no replace.
TEST_F(SkinCacheTest, WritesOnlyWhenTheBytesWouldChange) {
    // TextModeLineEnd is the line end the platform's text mode writes; the other end builds a file
    // whose bytes differ only in its line ends.
    const std::string end = TextModeLineEnd;
    const std::string otherEnd = end == "\n" ? "\r\n" : "\n";
    std::vector<std::string> many;
    std::string manyLines;
    // Adds names until the lines pass 12288 bytes, three times 4096, so deciding whether the bytes
    // match takes more than one read.
    for (int i = 0; manyLines.size() < 3 * 4096; ++i) {
        many.push_back("addon_" + std::to_string(i));
        manyLines += many.back() + end;
    }
    std::string manyButTheLastByte = manyLines;
    // Changes the last character of the last name, just before its line end, so the one difference
    // sits in the final read.
    manyButTheLastByte[manyButTheLastByte.size() - end.size() - 1] = 'x';
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool file;          // a cache before
        std::string bytes;  // its bytes
        bool written;
    };
    const Case cases[] = {
        {"the same names", {"addon_a", "addon_b"}, true, "addon_a" + end + "addon_b" + end, false},
        {"no names over an empty file", {}, true, "", false},
        {"the same names over several reads", many, true, manyLines, false},
        {"no file yet", {"addon_a"}, false, "", true},
        {"no names and no file", {}, false, "", true},
        {"other line ends", {"addon_a"}, true, "addon_a" + otherEnd, true},
        {"the last line end missing", {"addon_a"}, true, "addon_a", true},
        {"a name more", {"addon_a", "addon_b"}, true, "addon_a" + end, true},
        {"a name fewer", {"addon_a"}, true, "addon_a" + end + "addon_b" + end, true},
        {"another order", {"addon_b", "addon_a"}, true, "addon_a" + end + "addon_b" + end, true},
        {"other letter case", {"addon_a"}, true, "Addon_a" + end, true},
        {"a blank line after", {"addon_a"}, true, "addon_a" + end + end, true},
        {"one byte other after several reads", many, true, manyButTheLastByte, true},
    };
    const WidePath path = MakeCacheFolders();
    const std::string cache = gameDir + "/scripts\\config\\_Pellucan.ini";
    const std::string temporary = cache + ".tmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(cachePath().c_str());
        if (c.file) WriteFile(cachePath(), c.bytes);
        world().fileCalls.clear();

        const CacheAccess access = WriteSkinCache(path, Lines(c.names));

        EXPECT_EQ(access.holdsNames, !c.written);
        // The old cache is always opened to compare, and closed only if it opened. The write
        // sequence follows only when the bytes differ, even when that means creating an empty file
        // where there was none.
        std::vector<std::string> calls = {"_wfopen(rb) " + cache};
        if (c.file) calls.push_back("fclose " + cache);
        if (c.written) {
            calls.insert(calls.end(), {"_wfopen(w) " + temporary, "_commit " + temporary, "fclose " + temporary,
                                       "MoveFileExW " + temporary + " -> " + cache +
                                           " flags=MOVEFILE_REPLACE_EXISTING|MOVEFILE_WRITE_THROUGH"});
        }
        EXPECT_EQ(world().fileCalls, calls);
        std::string after;
        // Lines gives LF ends, but the temporary file is opened with "w", in text mode, so the
        // cache holds the text mode's line ends.
        for (const std::string& name : c.names) after += name + end;
        EXPECT_EQ(ReadFile(cachePath()), after);
    }
}

}  // namespace
