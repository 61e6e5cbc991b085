// The add-on check on what runs the plugin and where the game is: the install beside the
// executable, the script hook's log against the game's version, the launchers' records, and the
// Wine or Proton prefix it ran in. Each report's first lines, as a player reads them first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>

#include "check_fixture.h"
#include "catalogue/catalogue_build.h"
#include "launchers.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The first n lines of a report.
std::string Lines(const std::string& report, int n) {
    // Finds the nth line feed, each search starting after the previous one. For "a\nb\nc" and n 2
    // the feeds are at 1 and 3, giving "a\nb\n". A report with fewer lines is returned whole.
    std::size_t end = 0;
    for (int i = 0; i < n && end != std::string::npos; ++i) end = report.find('\n', end + (i > 0 ? 1 : 0));
    return report.substr(0, end == std::string::npos ? report.size() : end + 1);
}

// A file's last write, in the world's zone (UTC): year, month, day, hour.
void Written(const std::string& path, int year, int month, int day, int hour) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    // timegm reads the fields as UTC, so the times the check prints match the ones given. The
    // access and write times are set alike, with minutes left at zero.
    const utimbuf times{timegm(&when), timegm(&when)};
    utime(path.c_str(), &times);
}

// The script hook log's first line, ending in CR LF as the log holds it; the check reads from it
// the newest game version the hook knows.
const char HookLine[] = "// GTA V SCRIPT HOOK (build Oct 10 2025, v1.0.3274.0)\r\n";

TEST_F(AddonCheckTest, SaysFirstWhatKeepsTheMenuAway) {
    WriteAddonList(sim::AddonListText({"addon_a"}));
    // The menu line that a single listed add-on gives; every case's report must carry it within
    // its first four lines.
    const std::string menu = "1 add-on ped from the list (if the game has that model installed, and it is a ped)\n";
    // One setup of the game folder and its log, and the line the report must open with.
    struct Case {
        const char* what;
        std::vector<std::string> remove;   // of the game folder's files
        std::vector<std::string> below;    // files put in a folder below it instead
        const char* executable;            // the game's, beside them
        const char* log;                   // ScriptHookV.log; nullptr: none
        std::array<std::uint16_t, 4> version;  // GTA5.exe's FileVersion; 0: none
        const char* first;                 // the report's first line
    };
    // A blocker is named in the order the game meets it: the loader first, then the script hook,
    // then the plugin. GTA5.exe needs dinput8.dll, and the Enhanced executable needs
    // xinput1_4.dll. The hook's version is held only against GTA5.exe's, and only when the log's
    // first line can be read; a game older than the hook's newest version is no blocker.
    const Case cases[] = {
        {"installed whole", {}, {}, "GTA5.exe", nullptr, {}, "The plugin reads: "},
        {"no ASI loader", {"dinput8.dll"}, {}, "GTA5.exe", nullptr, {},
         "There is no menu: the ASI loader, dinput8.dll, is not in the game folder"},
        {"the ASI loader below the game folder", {"dinput8.dll"}, {"dinput8.dll"}, "GTA5.exe", nullptr, {},
         "There is no menu: the ASI loader, dinput8.dll, is in the folder \"bin\", not beside GTA5.exe"},
        {"Enhanced, only Legacy's loader", {"xinput1_4.dll"}, {}, "GTA5_Enhanced.exe", nullptr, {},
         "There is no menu: the ASI loader, xinput1_4.dll, is not in the game folder"},
        {"no script hook", {"ScriptHookV.dll"}, {}, "GTA5.exe", nullptr, {},
         "There is no menu: the script hook, ScriptHookV.dll, is not in the game folder"},
        {"the script hook below the game folder", {"ScriptHookV.dll"}, {"ScriptHookV.dll"}, "GTA5.exe", nullptr, {},
         "There is no menu: the script hook, ScriptHookV.dll, is in the folder \"bin\", not beside GTA5.exe"},
        {"no plugin", {"PellucanOrvisten.asi"}, {}, "GTA5.exe", nullptr, {},
         "There is no menu: PellucanOrvisten.asi is not in the game folder"},
        {"the plugin below the game folder", {"PellucanOrvisten.asi"}, {"PellucanOrvisten.asi"}, "GTA5.exe", nullptr, {},
         "There is no menu: PellucanOrvisten.asi is in the folder \"bin\", not beside GTA5.exe"},
        {"nothing but the plugin: the loader first, as the game meets it", {"dinput8.dll", "ScriptHookV.dll"}, {},
         "GTA5.exe", nullptr, {}, "There is no menu: the ASI loader, dinput8.dll, is not in the game folder"},
        {"the hook's log says FATAL", {}, {}, "GTA5.exe",
         "// GTA V SCRIPT HOOK (build Oct 10 2025, v1.0.3274.0)\r\nINIT: Registering script\r\nFATAL: Unknown game version, check http://dev-c.com\r\n",
         {}, "There is no menu: the script hook stopped at the game's last start: its log says \"FATAL: Unknown game version, check http://dev-c.com\""},
        {"the hook knows only older versions than GTA5.exe's", {}, {}, "GTA5.exe", HookLine, {1, 0, 3351, 0},
         "There is no menu: the script hook knows game versions up to 1.0.3274.0, and the game is 1.0.3351.0"},
        {"the hook knows the game's version", {}, {}, "GTA5.exe", HookLine, {1, 0, 3274, 0}, "The plugin reads: "},
        {"the hook knows newer ones", {}, {}, "GTA5.exe", HookLine, {1, 0, 3258, 0}, "The plugin reads: "},
        // Enhanced's versions are numbered apart from the ones the hook's first line names.
        {"Enhanced: no version held against the log's", {}, {}, "GTA5_Enhanced.exe", HookLine, {1, 0, 3351, 0},
         "The plugin reads: "},
        {"a log the check cannot read: left alone", {}, {}, "GTA5.exe", "hello\r\n", {1, 0, 3351, 0}, "The plugin reads: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds the game folder whole, with a bin folder below it, since earlier
        // cases removed files.
        std::filesystem::remove_all(gameDir);
        std::filesystem::create_directories(gameDir + "/bin");
        for (const char* file : {sim::PluginFileName, "ScriptHookV.dll", "dinput8.dll", "xinput1_4.dll", c.executable}) {
            WriteFile(gameDir + "/" + file, "MZ");
        }
        for (const std::string& file : c.remove) std::remove((gameDir + "/" + file).c_str());
        for (const std::string& file : c.below) WriteFile(gameDir + "/bin/" + file, "MZ");
        if (c.log != nullptr) WriteFile(gameDir + "/ScriptHookV.log", c.log);
        world().fileVersions.clear();
        // The version's third part marks whether there is one: zero means the executable is given
        // no FileVersion.
        if (c.version[2] != 0) world().fileVersions[gameDir + "/" + c.executable] = c.version;

        // Run with no arguments, from the game folder itself.
        const std::string report = Run({}).text;

        EXPECT_THAT(Flattened(report), StartsWith(c.first));
        // The first line is a blocker exactly when it says there is no menu. Then the top four
        // lines must give the menu as it would be once that is mended, and otherwise the menu as
        // it is.
        const bool blocked = std::string(c.first).rfind("There is no menu", 0) == 0;
        // The menu the player would have once that is mended, and the first step mends it.
        EXPECT_THAT(Flattened(Lines(report, 4)),
                    HasSubstr(Flattened((blocked ? "Your menu, if you fix that: 9 rows, 8 built in and "
                                                 : "Your menu: 9 rows, 8 built in and ") + menu)));
        if (blocked) {
            // Skips "What to do:\n- ", 14 characters, to reach the first step. That step must deal
            // with the blocker, so the menu-building step cannot come first.
            const std::string step = report.substr(report.find("What to do:\n- ") + 14, 40);
            EXPECT_THAT(step, Not(StartsWith("The plugin builds its menu"))) << step;
        }
    }
}

TEST_F(AddonCheckTest, SaysWhenTheListChangedAfterTheGameStarted) {
    WriteAddonList(sim::AddonListText({"addon_a"}));
    WriteFile(gameDir + "/ScriptHookV.log", HookLine);
    // The log's write time stands for the game's last start. A list written an hour later reaches
    // the menu only at the next start.
    Written(gameDir + "/ScriptHookV.log", 2026, 12, 17, 18);
    Written(addonListPath(), 2026, 12, 17, 19);
    const std::string report = Run({}).text;
    EXPECT_THAT(Lines(report, 2), HasSubstr("\nYour menu at the next start: 9 rows"));
    EXPECT_THAT(Flattened(report), HasSubstr("- The list was written on 2026-12-17 19:00, after the game's last start (the "
                                             "script hook's log was written on 2026-12-17 18:00)"));
    // Written before the game's start, it is in the menu the game shows.
    Written(addonListPath(), 2026, 12, 17, 17);
    // The report then no longer speaks of the next start.
    EXPECT_THAT(Run({}).text, Not(HasSubstr("at the next start: 9 rows")));
}

TEST_F(AddonCheckTest, FindsTheGameWhereTheLaunchersRecordIt) {
    WriteAddonList(sim::AddonListText({"addon_a"}));
    // The registry values the launchers write; the check reads each of them for a game folder.
    const std::string rockstar = "HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\Grand Theft Auto V\\InstallFolder";
    const std::string steamCopy = "HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\GTAV\\InstallFolderSteam";
    const std::string uninstall =
        "HKLM\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{5EFC6C07-6B87-43FC-9524-F9E967241741}"
        "\\DisplayIcon";
    const std::string steam = "HKLM\\SOFTWARE\\WOW6432Node\\Valve\\Steam\\InstallPath";
    // A second Steam library, holding only the Enhanced game, which libraryfolders.vdf lists after
    // the Steam folder.
    const std::string library = disk.root + "/Library";
    const std::string enhanced = library + "/steamapps/common/Grand Theft Auto V Enhanced";
    std::filesystem::create_directories(enhanced);
    WriteFile(enhanced + "/GTA5_Enhanced.exe", "MZ");
    std::filesystem::create_directories(disk.root + "/Steam/steamapps");
    // Two libraries in the list: the Steam folder, recording one app, and the second library,
    // which holds the Enhanced game.
    WriteFile(disk.root + "/Steam/steamapps/libraryfolders.vdf",
              "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + disk.root + "\\\\Steam\"\n\t\t\"apps\"\n\t\t{\n"
              "\t\t\t\"228980\"\t\t\"0\"\n\t\t}\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + library + "\"\n\t}\n}\n");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> values;
        const char* second;  // the report's second line
        const char* found;   // in the report; nullptr: nothing else
    };
    // Values are taken as tools write them: extra path parts, quotes, spaces and a trailing
    // separator are stripped until a folder holding an executable remains. A folder without one
    // counts as none.
    const Case cases[] = {
        {"none", {}, "No game found where the launchers record it either (see below)\n", nullptr},
        {"the Rockstar launcher's", {{rockstar, "$G"}}, "The game is in: $G\n", "(where the Rockstar launcher (its InstallFolder)"},
        // Tools that read it strip what stands around the path: the executable decides.
        {"the Steam copy's, with a part after the folder", {{steamCopy, "$G\\GTAV"}}, "The game is in: $G\n",
         "the game's Steam copy (its InstallFolderSteam)"},
        {"the Steam copy's, quoted, a separator at its end", {{steamCopy, " \"$G\\\" "}}, "The game is in: $G\n", nullptr},
        {"the uninstall entry's icon: the executable, quoted, then its number", {{uninstall, "\"$G\\GTA5.exe\",0"}},
         "The game is in: $G\n", "uninstall entry in Windows"},
        {"a value naming a folder without the game", {{rockstar, "$D"}},
         "No game found where the launchers record it either (see below)\n", nullptr},
        {"Steam's library list", {{steam, disk.root + "\\Steam"}}, "The game is in: $E\n",
         "(where Steam's library list, libraryfolders.vdf, records it, which holds GTA5_Enhanced.exe)"},
        {"two games, the same one twice", {{rockstar, "$G"}, {steamCopy, "$G"}, {steam, disk.root + "/Steam"}},
         "The game is in: $G\n", "Games the launchers record:\n  1. $G\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto expand = [&](std::string text) {
            // The check joins the library and the game folder with backslashes, so the expected
            // path does too.
            const std::string found = library + "\\steamapps\\common\\Grand Theft Auto V Enhanced";  // as the check joins it
            for (const auto& [from, to] : {std::pair<std::string, std::string>{"$G", gameDir}, {"$D", downloads}, {"$E", found}}) {
                for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
            }
            return text;
        };
        world().registry.clear();
        // Each case starts from an empty registry, with its values expanded to this disk's
        // folders.
        for (const auto& [name, value] : c.values) world().registry[name] = expand(value);

        // Run from Downloads, so the check's own folder has no game, and the report's second line
        // says where a launcher record found one.
        const std::string report = Run({}, downloads, downloads).text;

        EXPECT_EQ(Lines(report, 2), "No game here: the check's folder holds neither GTA5.exe nor GTA5_Enhanced.exe\n" +
                                        expand(c.second));
        // Only the cases that name a source check for it. The others expect no more than the
        // second line.
        if (c.found != nullptr) EXPECT_THAT(report, HasSubstr(expand(c.found)));
        // Each game once, however many launchers record it.
        EXPECT_EQ(report.find("  2. " + gameDir + "\n"), std::string::npos);
    }
}

TEST(SteamLibraries, ReadsEachLibrarysPathFromTheList) {
    // Keys match in any case, and escaped backslashes and quotes are undone in each path.
    EXPECT_EQ(SteamLibraries("\"libraryfolders\" { \"0\" { \"path\" \"C:\\\\Program Files (x86)\\\\Steam\" \"label\" \"\" "
                             "\"apps\" { \"271590\" \"1\" } } \"1\" { \"PATH\" \"D:\\\\Games\\\\Steam \\\"Lib\\\"\" } }"),
              (std::vector<std::string>{"C:\\Program Files (x86)\\Steam", "D:\\Games\\Steam \"Lib\""}));
    // A key's value, not a key named so; and a list cut short.
    EXPECT_EQ(SteamLibraries("\"label\" \"path\" \"path\" \"E:\\\\S\" \"path\" \"F:\\\\cut"),
              (std::vector<std::string>{"E:\\S", "F:\\cut"}));
    // Empty text gives no library.
    EXPECT_TRUE(SteamLibraries("").empty());
}

TEST_F(AddonCheckTest, NamesThePrefixItRanIn) {
    WriteAddonList(sim::AddonListText({"addon_a"}));
    // A Steam library holding the game, and the prefixes Proton made there.
    const std::string library = disk.root + "/Library";
    const std::string legacy = library + "/steamapps/common/Grand Theft Auto V";
    const std::string enhanced = library + "/steamapps/common/Grand Theft Auto V Enhanced";
    // Both games installed whole, each with its own executable below, so the check can tell which
    // game a folder holds.
    for (const std::string& folder : {legacy, enhanced}) {
        std::filesystem::create_directories(folder);
        for (const char* file : {sim::PluginFileName, "ScriptHookV.dll", "dinput8.dll", "xinput1_4.dll"}) {
            WriteFile(folder + "/" + file, "MZ");
        }
    }
    WriteFile(legacy + "/GTA5.exe", "MZ");
    WriteFile(enhanced + "/GTA5_Enhanced.exe", "MZ");
    const std::string compat = library + "/steamapps/compatdata/";
    // The Proton prefixes for the Legacy and Enhanced games' app ids, each with its pfx folder.
    for (const char* app : {"271590", "3240220"}) std::filesystem::create_directories(compat + app + "/pfx");
    struct Case {
        const char* what;
        bool underWine;
        std::string prefix;
        std::string game;
        const char* ran;     // the header's line; nullptr: none
        const char* first;   // the report's first line
        const char* step;    // nullptr: none of the prefix
    };
    // Under plain Wine, the ordinary game folder draws no warning. A game in a Steam library must
    // run in its own app's Proton prefix. A mismatch makes "Another prefix" the first line, with a
    // step telling how to run the check there.
    const Case cases[] = {
        {"Windows", false, "", gameDir, nullptr, "The plugin reads: ", nullptr},
        {"Wine, a game installed in its prefix", true, "/home/ann/.wine", gameDir,
         "Ran under Wine 9.0, in the prefix /home/ann/.wine\n", "The plugin reads: ", nullptr},
        {"Proton, the Legacy game's own prefix", true, compat + "271590/pfx", legacy,
         "Ran under Wine 9.0, in the prefix $C271590/pfx\n  (the Proton prefix of the Legacy game (271590))\n",
         "The plugin reads: ", nullptr},
        {"Proton, the Legacy game's prefix for the Enhanced game", true, compat + "271590/pfx", enhanced, nullptr,
         "Another prefix: the check ran outside the Enhanced game's Proton prefix, where the plugin reads",
         "protontricks-launch --appid 3240220 PellucanOrvisten-check.exe"},
        {"plain Wine for a game Proton runs", true, "/home/ann/.wine", legacy, nullptr,
         "Another prefix: the check ran outside the Legacy game's Proton prefix",
         "The check ran in another, a Wine prefix that is not the game's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The simulated world decides whether the check sees Wine and which prefix it reports.
        world().underWine = c.underWine;
        world().winePrefix = c.prefix;
        // Run from the game's own folder, so the report concerns that game.
        const std::string report = Run({}, c.game, c.game).text;
        auto expand = [&](std::string text) {
            // $C stands for the compatdata folder, which the expected lines name in full.
            for (std::size_t at; (at = text.find("$C")) != std::string::npos;) text.replace(at, 2, compat);
            return text;
        };
        EXPECT_THAT(report, StartsWith(c.first));
        if (c.ran != nullptr) EXPECT_THAT(report, HasSubstr("\n" + expand(c.ran)));
        // The Wine line appears exactly when the check ran under Wine.
        EXPECT_EQ(report.find("Ran under Wine") != std::string::npos, c.underWine);
        if (c.step != nullptr) EXPECT_THAT(Flattened(report), HasSubstr(c.step));
    }
}

// The game's own refusal is what the check cannot foresee: it says what a start would lose.
TEST_F(AddonCheckTest, WarnsBeforeAStartDropsTheCachesNames) {
    // old_ped is a ped the game has, so the cache's row stands today, while the list's only name
    // is not installed.
    world().AddModel("old_ped");
    WriteAddonList(sim::AddonListText({"not_installed"}));
    std::filesystem::create_directories(gameDir + "/scripts/config");
    WriteFile(cachePath(), "old_ped\n");
    // The check must warn that the next start rewrites the cache from the list alone and loses
    // old_ped.
    EXPECT_THAT(Flattened(Run({}).text),
                HasSubstr("At the next start the plugin writes its cache anew, with those of the list's names the game "
                          "has as peds, and the name it holds now of an earlier list goes"));
    // And so it goes: the game has none of the list's peds, and the cache is left empty.
    BuildSkinCatalogue();
    // The build bears the warning out: with no accepted names, the cache file is left empty.
    EXPECT_EQ(ReadFile(cachePath()), "");
}

}  // namespace
