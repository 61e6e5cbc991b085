/*
 * Checks what the check tool says of an add-on list, its cache and its command line. Inputs start
 * from GameFolderKnown, a Legacy game in its own folder with no list found, or from ListFound,
 * which puts given text in the one searched place. Report runs JudgeCheck on an input and hands
 * the verdict to AddonReport. Tests compare either the opening, the lines up to the first blank
 * one, or substrings, using Flattened where a line may wrap. The hash test ties the report's model
 * matching to the game's name hash.
 */
#include "addon_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check_plan.h"
#include "judgement.h"
#include "command_line.h"
#include "sim/player_files.h"
#include "sim/wide.h"
#include "test_support.h"
#include "sim/world.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The path the report names as the one the plugin reads; ListFound uses it both as the searched
// place and as the list found there.
const char PluginList[] = "C:\\Users\\Ann\\Documents\\Rockstar Games\\GTA V\\UserMods\\ap_m.xml";

// A Legacy game installed whole, the check in its folder.
CheckInput GameFolderKnown() {
    // One place, looked at and not found, and no cache at its path; an error code accompanies each
    // failure.
    CheckInput input;
    input.game.source = GameFolderSource::OwnFolder;
    input.game.folder = "C:\\Games\\GTA V";
    input.game.legacyExecutable = true;
    input.game.plugin.beside = input.game.hook.beside = input.game.loader.beside = true;
    input.game.cache.path = "C:\\Games\\GTA V\\scripts\\config\\_Pellucan.ini";
    input.game.cache.failure = OpenFailure::NotFound;
    input.game.cache.error = 2;
    PlaceInput place;
    place.path = PluginList;
    place.lookedAt = true;
    place.failure = OpenFailure::NotFound;
    place.error = 2;
    input.game.places = {place};
    return input;
}

CheckInput ListFound(const std::string& content) {
    CheckInput input = GameFolderKnown();
    // Only the first, and only, place is marked opened; fileBytes equals the text's length.
    input.game.places[0].opened = true;
    input.game.places[0].failure = OpenFailure::None;
    input.game.list.path = PluginList;
    input.game.list.fileName = "ap_m.xml";
    input.game.list.opened = true;
    input.game.list.text = content;
    input.game.list.fileBytes = content.size();
    return input;
}

// The report's first lines, up to the first blank line.
std::string Opening(const std::string& report) { return report.substr(0, report.find("\n\n") + 1); }

// What the check reports of what it gathered.
std::string Report(const CheckInput& input) { return AddonReport(input, JudgeCheck(input)); }

// ModelNameHash must equal the simulated game's hash for mixed case and non-ASCII bytes too; bytes
// after a NUL are not hashed.
TEST(ModelNameHash, IsTheGamesNameHash) {
    for (const char* name : {"player_zero", "mp_f_freemode_01", "Superman BvS", "\xD0\x9F\xD0\xB5\xD0\xB4"}) {
        EXPECT_EQ(ModelNameHash(name), sim::HashKey(name)) << name;
    }
    EXPECT_EQ(ModelNameHash(std::string("player_zero\0tail", 16)), sim::HashKey("player_zero"));
    // Two names the game cannot tell apart, for the report's case of them below.
    EXPECT_EQ(sim::HashKey("ped_67030"), sim::HashKey("ped_67096"));
}

// Thirteen records, one of each verdict. Four are listed (1, 8, 11 and 12), so the menu has 8 + 4
// = 12 rows and 9 records are left out. Record 10 has no </Name>, so its name runs on to the next
// record's </Name> and swallows never_read. Record 13's unclosed name and all after it, 6 + 7 + 11
// + 10 = 34 bytes, are what is never read.
TEST(AddonReport, SaysOfEveryRecordWhetherItWillBeListedOrWhyNot) {
    const std::string list =
        "<Name> vito_mafia </Name><PropsName>null</PropsName>"
        "<Name>a_m_y_late</Name>\r\n    <PropsName>"
        "<Name>other_mod</Name><Texture>"
        "<Name> \t </Name><PropsName>"
        "<Name>PLAYER_ZERO</Name><PropsName>"
        "<Name>vito_mafia</Name><PropsName>"
        "<Name>Vito_Mafia</Name><PropsName>"
        "<Name>ped_67030</Name><PropsName>"
        "<Name>ped_67096</Name><PropsName>"
        "<Name>broken_one<PropsName>null</PropsName></Item><Item><Name>never_read</Name><PropsName>"
        "<Name>bell\x07</Name><PropsName>"
        "<Name>del\x7F</Name><PropsName>"
        "<Name>cut off<PropsName>0123456789";
    const std::string report = Report(ListFound(list));

    EXPECT_EQ(Opening(report), std::string("The plugin reads: ") + PluginList +
                                   "\nYour menu: 12 rows, 8 built in and 4 add-on peds from the list (if the game has "
                                   "those models\n  installed, and they are peds)\nLeft out: 9 records (see below)\n");
    // A difference of letter case makes no new model: PLAYER_ZERO matches a built-in row and
    // Vito_Mafia matches record 1, while control bytes are shown escaped and still listed.
    for (const char* line : {
             "    1. \"vito_mafia\"\n",
             "    2. \"a_m_y_late\": a gap between </Name> and <PropsName>\n",
             "    3. \"other_mod\": </Name> is followed by \"<Texture>\", not <PropsName>\n",
             "    4. \"\": the name is empty\n",
             "    5. \"PLAYER_ZERO\": the same model as the built-in row \"Michael\": it is in the menu already\n",
             "    6. \"vito_mafia\": the same model as record 1, \"vito_mafia\": it is in the menu already\n",
             "    7. \"Vito_Mafia\": the same model as record 1, \"vito_mafia\": it is in the menu already\n",
             "    8. \"ped_67030\"\n",
             "    9. \"ped_67096\": the game cannot tell it apart from record 8, \"ped_67030\" (the same game hash): only "
             "the first is listed\n",
             "    10. \"broken_one<PropsName>null</PropsName></Item><Item><Name>never_read\": damaged: the name holds \"<\" "
             "or \">\", and runs on into 1 record after it (\"never_read\")\n",
             "    11. \"bell\\x07\"\n",
             "    12. \"del\\x7F\"\n",
             "    13. a <Name> without </Name> (\"cut off\"): the plugin stops reading here; the last 34 bytes of the list "
             "are never read\n",
         }) {
        // Wherever the record's line breaks.
        EXPECT_THAT(Flattened(report), HasSubstr(Flattened(line)));
    }
    // A next step for each kind of fault, once.
    for (const char* step : {"1 record of the list has a gap", "1 record of the list has no <PropsName> after </Name>",
                             "1 record of the list is damaged", "The list ends in a <Name> without </Name>",
                             "1 record of the list has a name that the game cannot tell apart", "4 records of the list need nothing done"}) {
        EXPECT_THAT(report, HasSubstr(step));
    }
}

// A cache that Windows does not let the plugin replace: its folder's access rights.
CacheAccess Unreplaceable(bool readable) {
    CacheAccess access;
    access.readable = readable;
    access.replaceable = false;
    access.block = CacheBlock::FolderDenied;
    return access;
}

// The game is handed a C string: what follows a NUL it never sees. The streaming fuzzer found
// the first case, which the check took for damaged while the plugin listed it.
TEST(AddonReport, JudgesANameAsTheGameIsHandedIt) {
    // The game sees a name only up to its first NUL. A "<" or an entity after the NUL is shown
    // escaped yet draws no remark, and an entity before it is named as undecoded. A NUL first
    // leaves the game no name at all, which counts as damage; a bare ampersand is no entity.
    struct Case {
        const char* what;
        std::string name;
        const char* line;
    };
    const Case cases[] = {
        {"a \"<\" after a NUL", std::string("ped_a\0<b", 8), "    1. \"ped_a\\x00<b\"\n"},
        {"an entity after a NUL", std::string("ped_a\0&amp;", 11), "    1. \"ped_a\\x00&amp;\"\n"},
        {"an entity before it", "tom&amp;jerry",
         "    1. \"tom&amp;jerry\": the game is asked for the name as written, \"&amp;\" and all: the plugin\n"
         "       decodes no character entity\n"},
        {"a NUL first", std::string("\0ped_a", 6),
         "    1. \"\\x00ped_a\": damaged: it begins with a NUL byte, so the game is asked for no name\n"},
        {"no entity: a bare ampersand", "tom&jerry", "    1. \"tom&jerry\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THAT(Report(ListFound("<Name>" + c.name + "</Name><PropsName>")), HasSubstr(c.line));
    }
}

TEST(AddonReport, TheAnswerComesFirstInAFixedForm) {
    struct Case {
        const char* what;
        const char* list;  // nullptr: none where the plugin looks
        OpenFailure placeFailure;
        bool gameFolderKnown;
        const char* cache;  // nullptr: none
        CacheAccess access;
        const char* verdict;
    };
    // A cache path too long to use: readable, but with no path the plugin can keep.
    CacheAccess pathTooLong;
    pathTooLong.pathFits = false;
    pathTooLong.readable = true;
    pathTooLong.block = CacheBlock::NoPath;
    const std::string reads = std::string("The plugin reads: ") + PluginList + "\n";
    const std::string none = "The plugin reads: no add-on list (none found where it looks)\n";
    // Four lines, one only blanks: the report counts 3 names, of which 2 become rows (10 = 8 + 2)
    // and 1 is left out.
    const char* const cache = "cached_c\r\n  \r\nplayer_one\r\ncached_d";
    const Case cases[] = {
        {"a list that lists one", "<Name>addon_a</Name><PropsName>", OpenFailure::None, true, nullptr, CacheAccess(),
         "Your menu: 9 rows, 8 built in and 1 add-on ped from the list (if the game has that model\n"
         "  installed, and it is a ped)\n"},
        {"no list, a cache", nullptr, OpenFailure::NotFound, true, cache, CacheAccess(),
         "Your menu: 10 rows, 8 built in and 2 add-on peds from the cache (if the game has those models\n"
         "  installed, and they are peds)\n"
         "Left out: 1 record (see below)\n"},
        {"no list, no cache", nullptr, OpenFailure::FolderMissing, true, nullptr, CacheAccess(),
         "Your menu: 8 rows, 8 built in and no add-on peds\n"},
        {"no list, no game folder", nullptr, OpenFailure::NotFound, false, nullptr, CacheAccess(),
         "Your menu: 8 rows or more, 8 built in and perhaps add-on peds from the cache (the check found no\n"
         "  game folder, see below)\n"},
        {"a list in use", nullptr, OpenFailure::InUse, true, nullptr, CacheAccess(),
         "Your menu: 8 rows, 8 built in and no add-on peds\n"},
        {"a list of no names, a cache that cannot be replaced", "", OpenFailure::None, true, cache, Unreplaceable(true),
         "Your menu: 10 rows, 8 built in and 2 add-on peds from its old cache, which the plugin cannot\n"
         "  replace (if the game has those models installed, and they are peds)\n"
         "Left out: 1 record (see below)\n"},
        {"a list of names, a cache that cannot be replaced", "<Name>addon_a</Name><PropsName>", OpenFailure::None,
         true, cache, Unreplaceable(true),
         "Your menu: 9 rows, 8 built in and 1 add-on ped from the list (if the game has that model\n"
         "  installed, and it is a ped); the plugin cannot replace its cache (see below)\n"},
        {"no cache, and none can be made", "<Name>addon_a</Name><PropsName>", OpenFailure::None, true, nullptr,
         Unreplaceable(false),
         "Your menu: 9 rows, 8 built in and 1 add-on ped from the list (if the game has that model\n"
         "  installed, and it is a ped); the plugin keeps no cache (see below)\n"},
        {"no list, a cache the plugin cannot find", nullptr, OpenFailure::NotFound, true, cache, pathTooLong,
         "Your menu: 8 rows, 8 built in and no add-on peds; the plugin keeps no cache (see below)\n"},
        {"a list of no names over a cache of names", "", OpenFailure::None, true, cache, CacheAccess(),
         "Your menu: 8 rows, 8 built in and no add-on peds; the next start empties the cache of its\n"
         "  3 names (see below)\n"},
        {"an entity in the only name", "<Name>tom&amp;jerry</Name><PropsName>", OpenFailure::None, true, nullptr,
         CacheAccess(), "Your menu: 8 rows, 8 built in and no add-on peds\nLeft out: 1 record (see below)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a game folder the game input is replaced whole, keeping only the searched places
        // and the case's failure for the first.
        CheckInput input = c.list != nullptr ? ListFound(c.list) : GameFolderKnown();
        input.game.places[0].failure = c.placeFailure;
        if (!c.gameFolderKnown) {
            input.game = GameInput{GameFolderSource::None};
            input.game.places = GameFolderKnown().game.places;
            input.game.places[0].failure = c.placeFailure;
            input.noGameThere = true;
        }
        // The cache counts as opened only when the case gives one, and readable follows that too,
        // overriding what the access value said.
        input.game.cache.opened = c.cache != nullptr;
        input.game.cache.content = c.cache != nullptr ? c.cache : "";
        input.game.cache.bytes = input.game.cache.content;
        input.game.cache.access = c.access;
        input.game.cache.access.readable = c.cache != nullptr;
        // A found list names its path; a list in use and a list absent each have their own fixed
        // first line.
        const std::string first = c.list != nullptr                        ? reads
                                  : c.placeFailure == OpenFailure::InUse ? "The plugin reads: no add-on list (the one "
                                                                             "where it looks cannot be opened)\n"
                                                                           : none;
        // Without a game folder, that comes first.
        const std::string noGame = c.gameFolderKnown ? ""
                                                     : "No game here: the check's folder holds neither GTA5.exe nor "
                                                       "GTA5_Enhanced.exe\nNo game found where the launchers record it "
                                                       "either (see below)\n";
        EXPECT_EQ(Opening(Report(input)), noGame + first + c.verdict);
    }
}

TEST(AddonReport, KeepsItsLengthWhateverTheList) {
    std::vector<std::string> many;
    // The plugin's duplicate test goes over every row before a record: a few thousand are enough
    // here, and the scenarios read 20,000 under Wine.
    for (int i = 0; i < 2000; ++i) many.push_back("ped_" + std::to_string(i));
    // All 2,000 records are counted, but only the first 20 are shown, then a count of the rest,
    // keeping the report under 4,000 bytes.
    const std::string listed = Report(ListFound(sim::AddonListText(many)));
    EXPECT_THAT(listed, HasSubstr("  Will be listed (if the game has the model installed, and it is a ped): 2,000 records\n"
                                  "    1. \"ped_0\"\n"));
    EXPECT_THAT(listed, HasSubstr("    20. \"ped_19\"\n    ... and 1,980 more.\n"));
    EXPECT_LT(listed.size(), 4000u);

    // A list of 50 is shown whole, with no count of more.
    const std::string fifty = Report(ListFound(sim::AddonListText(std::vector<std::string>(many.begin(), many.begin() + 50))));
    EXPECT_THAT(fifty, HasSubstr("    50. \"ped_49\"\n"));
    EXPECT_THAT(fifty, Not(HasSubstr("more.")));

    std::string gaps;
    // A gap in every record: the left-out list stops after 200 and counts the other 100, while the
    // next step still counts all 300.
    for (int i = 0; i < 300; ++i) gaps += "<Name>ped_" + std::to_string(i) + "</Name>\n<PropsName>";
    const std::string leftOut = Report(ListFound(gaps));
    EXPECT_THAT(leftOut, HasSubstr("    200. \"ped_199\": a gap between </Name> and <PropsName>\n    ... and 100 more left out.\n"));
    EXPECT_THAT(leftOut, HasSubstr("- 300 records of the list have a gap"));

    const std::string longName(5000000, 'x');
    // A name of five million bytes is cut to its first 200 and its length given, keeping the
    // report under 3,000 bytes.
    const std::string cut = Report(ListFound("<Name>" + longName + "</Name><PropsName>"));
    EXPECT_THAT(cut, HasSubstr("    1. \"" + std::string(200, 'x') + "...\" (5,000,000 bytes long; the first 200 shown)\n"));
    EXPECT_LT(cut.size(), 3000u);
}

TEST(AddonReport, NamesTheFormOfAListThePluginCannotRead) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;  // nullptr: no word of UTF-16
    };
    std::string utf16;
    // Each byte followed by a NUL: the list text in UTF-16 little-endian, as its characters are
    // all ASCII.
    for (char c : sim::AddonListText({"addon_a"})) utf16 += std::string(1, c) + '\0';
    // The UTF-16 forms must be named, with advice ending in "save it."; UTF-8 with non-ASCII bytes
    // and an empty file must not mention UTF-16.
    const Case cases[] = {
        {"UTF-16 with a byte-order mark", "\xFF\xFE" + utf16, "The list is saved as UTF-16"},
        {"UTF-16 without one", utf16, "The list is saved as UTF-16"},
        {"UTF-16, big-endian", "\xFE\xFF" + utf16.substr(0, utf16.size() - 1), "The list is saved as UTF-16"},
        {"UTF-8 with a Cyrillic name", sim::AddonListText({"\xD0\x9F\xD0\xB5\xD0\xB4"}), nullptr},
        {"an empty file", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string report = Report(ListFound(c.bytes));
        if (c.says != nullptr) {
            EXPECT_THAT(report, HasSubstr(c.says));
            EXPECT_THAT(report, HasSubstr("save it."));
        } else {
            EXPECT_THAT(report, Not(HasSubstr("UTF-16")));
        }
    }
}

TEST(AddonReport, SaysWhereADroppedListWouldHaveToBe) {
    // A list named on the command line but not in a searched place. The report starts as if no
    // list existed, then says where to move it, warns that its .txt ending may be hidden, and
    // shows what its 2 records would give: 10 rows.
    CheckInput input = GameFolderKnown();
    input.listNamed = true;
    input.named.path = "C:\\Users\\Ann\\Downloads\\ap_m.xml.txt";
    input.named.fileName = "ap_m.xml.txt";
    input.named.opened = true;
    input.named.text = sim::AddonListText({"addon_a", "addon_b"});
    const std::string report = Report(input);
    EXPECT_THAT(report, StartsWith("The plugin reads: no add-on list (none found where it looks)\n"
                                   "Your menu: 8 rows, 8 built in and no add-on peds\n\n"));
    EXPECT_THAT(Flattened(report), HasSubstr(std::string("- The list you named is not the one the plugin reads: the plugin finds "
                                                    "no list where it looks. It reads only a file called ap_m.xml, "
                                                    "in the places below. To use this one, move it to ") +
                                        PluginList +
                                        " (named ap_m.xml). Its name ends in .txt, which Windows may hide: in Explorer, "
                                        "View, turn on File name extensions. From there the plugin would read 2 records: "
                                        "your menu would have 10 rows, 8 built in and 2 add-on peds from that list"));
    EXPECT_THAT(report, HasSubstr("The list you named, as the plugin would read it from there:\n  C:\\Users\\Ann\\Downloads"));
}

TEST(CommandLine, TakesArgumentsAsAPlayerMeantThem) {
    struct Case {
        const char* line;
        std::vector<std::string> arguments;
    };
    // The program's own token is dropped. A backslash before the closing quote of a folder stays
    // part of the path, runs of blanks and tabs separate arguments, and quotes inside an argument
    // are removed.
    const Case cases[] = {
        {"check.exe", {}},
        {"\"C:\\Games\\GTA V\\PellucanOrvisten-check.exe\" D:\\ap_m.xml", {"D:\\ap_m.xml"}},
        {"check \"C:\\Games\\GTA V\\\"", {"C:\\Games\\GTA V\\"}},
        {"check \"C:\\Games\\GTA V\\\" \"D:\\My Mods\\ap_m.xml\"", {"C:\\Games\\GTA V\\", "D:\\My Mods\\ap_m.xml"}},
        {"check   -?\t--verbose ", {"-?", "--verbose"}},
        {"check C:\\Games\\\"GTA V\"\\x", {"C:\\Games\\GTA V\\x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> found;
        for (const WidePath& argument : SplitCommandLine(sim::Utf16(c.line))) found.push_back(sim::Utf8(argument));
        EXPECT_EQ(found, c.arguments);
    }
    // WithoutStrayQuote drops a quote left at the end of a path.
    EXPECT_EQ(sim::Utf8(WithoutStrayQuote(sim::Utf16("C:\\Games\\GTA V\""))), "C:\\Games\\GTA V");
}

}  // namespace
