#include "addon_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sim/world.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

CheckInput ListFound(const std::string& content) {
    CheckInput input{};
    input.places = {{"your Documents folder, as Windows reports it", "C:\\Docs\\ap_m.xml", "", true, true}};
    input.listOpened = true;
    input.listContent = content;
    input.pluginFolderHint = "this folder does not hold PellucanOrvisten.asi.";
    return input;
}

TEST(ModelNameHash, IsTheGamesNameHash) {
    for (const char* name : {"player_zero", "mp_f_freemode_01", "Superman BvS", "\xD0\x9F\xD0\xB5\xD0\xB4"}) {
        EXPECT_EQ(ModelNameHash(name), sim::HashKey(name)) << name;
    }
    EXPECT_EQ(ModelNameHash(std::string("player_zero\0tail", 16)), sim::HashKey("player_zero"));
}

TEST(AddonReport, SaysOfEveryRecordWhetherItIsTakenOrWhyNot) {
    const std::string list =
        "<Name> vito_mafia </Name><PropsName>null</PropsName>"
        "<Name>a_m_y_late</Name>\r\n<PropsName>"
        "<Name> \t </Name><PropsName>"
        "<Name>PLAYER_ZERO</Name><PropsName>"
        "<Name>Vito_Mafia</Name><PropsName>"
        "<Name>bell\x07</Name><PropsName>"
        "<Name>cut off<PropsName>0123456789";
    const std::string report = AddonReport(ListFound(list));

    EXPECT_THAT(report, HasSubstr("  1. \"vito_mafia\": taken (if the game has this model)\n"));
    EXPECT_THAT(report, HasSubstr("  2. \"a_m_y_late\": left out: </Name> is not followed directly by <PropsName>\n"));
    EXPECT_THAT(report, HasSubstr("  3. \"\": left out: the name is empty\n"));
    EXPECT_THAT(report, HasSubstr("  4. \"PLAYER_ZERO\": left out: the same model as the built-in row \"Michael\"\n"));
    EXPECT_THAT(report, HasSubstr("  5. \"Vito_Mafia\": left out: the same model as \"vito_mafia\" above\n"));
    EXPECT_THAT(report, HasSubstr("  6. \"bell\\x07\": taken (if the game has this model)\n"));
    EXPECT_THAT(report, HasSubstr("  7. a <Name> without </Name> after it: the plugin stops reading here; the last 34 "
                                  "bytes of the list are never read\n"));
    EXPECT_THAT(report, HasSubstr("The menu would have 10 rows (8 built in, 2 add-on peds from the list)"));
}

TEST(AddonReport, SaysWhetherTheCacheIsReadAtTheNextStart) {
    struct Case {
        const char* what;
        bool listOpened;
        bool folderKnown;
        bool cacheOpened;
        const char* says;
        const char* rows;
    };
    const Case cases[] = {
        {"a list found: the cache is written anew", true, true, true, "does not use these names", "9 rows"},
        {"no list: the cache is read", false, true, true, "reads it at the next start", "10 rows"},
        {"no list, no cache", false, true, false, "the menu holds only the built-in rows", "8 rows"},
        {"a list, no cache yet", true, true, false, "writes it at the next start", "9 rows"},
        {"the plugin's folder unknown", false, false, false, "not checked: this folder does not hold", "8 rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckInput input = ListFound("<Name>addon_a</Name><PropsName>");
        input.listOpened = c.listOpened;
        input.places[0].opened = c.listOpened;
        input.pluginFolderKnown = c.folderKnown;
        input.cachePath = "C:\\Game\\scripts\\config\\_Pellucan.ini";
        input.cacheOpened = c.cacheOpened;
        input.cacheContent = "cached_c\r\n  \r\nplayer_one\r\ncached_d";
        const std::string report = AddonReport(input);
        EXPECT_THAT(report, HasSubstr(c.says));
        EXPECT_THAT(report, HasSubstr(c.rows));
        if (c.listOpened || !c.cacheOpened) EXPECT_THAT(report, Not(HasSubstr("\"player_one\": left out")));
    }
}

}  // namespace
