// The add-on check as a player runs it, over the simulated game's Windows functions and a real
// player's disk: what each argument is taken for, the exit codes, and what it finds there.
#include "addon_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "addon_gather.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_build.h"
#include "catalogue/file_names.h"
#include "check_plan.h"
#include "paths.h"
#include "sim/player_files.h"
#include "sim/wide.h"
#include "check_fixture.h"
#include "test_support.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Each case runs the check with its own arguments and checks the exit code, and that the report
// holds the case's phrase. Before use, $G becomes the game folder, $D the downloads folder and $L2
// a second name of the list the plugin reads. Exit code 0 goes with a report, 1 with a named path
// the player must mend, and 2 with a command line the check cannot split into one list and one
// folder.
TEST_F(AddonCheckTest, TakesEachArgumentForWhatItNames) {
    // The list the plugin reads holds addon_a, while the file under downloads holds addon_b, so a
    // named list is told apart from the one read by its content, not only by its path.
    WriteAddonList(sim::AddonListText({"addon_a"}));
    WriteFile(downloads + "/ap_m.xml.txt", sim::AddonListText({"addon_b"}));
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    };
    // The first line names the list the plugin reads, whatever it says of it.
    const std::string reads = ": " + profileDir + "\\Documents\\Rockstar Games\\GTA V\\UserMods\\ap_m.xml";
    // Each case gives a label, the raw arguments, the exit code and a phrase the flattened report
    // must contain, with the $ placeholders still to be expanded.
    const Case cases[] = {
        {"nothing: the usual places", {}, 0, "Game folder: $G (the check's own folder, which holds GTA5.exe)"},
        {"a list of any name", {"$D/ap_m.xml.txt"}, 0, "The list you named, as the plugin would read it from there:"},
        {"the same list under another name", {"$L2"}, 0, "The list you named is the one the plugin reads."},
        {"a copy of the list", {"$D/copy.xml"}, 0, "The list you named holds the same bytes as the one the plugin reads"},
        // The edition is never a folder's that holds no game: the report is on the check's own.
        {"a folder that holds no game", {"$D"}, 0,
         "No game there: the folder you named holds neither GTA5.exe nor GTA5_Enhanced.exe The game is in: $G The plugin reads"},
        {"a folder as tab completion types it", {"$G/\""}, 0, "Game folder: $G (the folder you named, which holds"},
        {"the plugin itself", {"$G/PellucanOrvisten.asi"}, 0, "Game folder: $G (the folder of the PellucanOrvisten.asi"},
        {"a list and a folder, either way round", {"$G", "$D/ap_m.xml.txt"}, 0, "The list you named, as the plugin"},
        {"a list relative to the current folder", {"ap_m.xml.txt"}, 0, "The list you named, as the plugin"},
        {"a list that is not there", {"$D/ap_m.xml"}, 1, "There is no file or folder \"$D/ap_m.xml\" Check its name"},
        {"help", {"--help"}, 0, "Usage: PellucanOrvisten-check [LIST] [GAME FOLDER]"},
        {"help, Windows' way", {"/?"}, 0, "Usage: PellucanOrvisten-check [LIST] [GAME FOLDER]"},
        {"help, as -?", {"-?"}, 0, "Usage: PellucanOrvisten-check [LIST] [GAME FOLDER]"},
        {"help, as /h", {"/h"}, 0, "Usage: PellucanOrvisten-check [LIST] [GAME FOLDER]"},
        {"an unknown option", {"--verbose"}, 2, "does not know \"--verbose\": it is no option of the check"},
        {"two lists", {"$D/ap_m.xml.txt", "$L2"}, 2, "Name at most one add-on list."},
        {"two folders", {"$D", "$G"}, 2, "Name at most one game folder."},
        {"a path cut at its blanks", {"$D/My", "Mods/ap_m.xml.txt"}, 2,
         "A path with blanks came in parts, as it is not in double quotes: $D/My Mods/ap_m.xml.txt What to do: - Put "
         "the path in double quotes"},
        // "C:\Program Files" is there too, on the way to a Steam game's folder.
        {"a Steam path cut at its blanks: the longest part that is there", {"$D/Program", "Files", "(x86)/Steam/Grand", "Theft", "Auto", "V"},
         2, "came in parts, as it is not in double quotes: $D/Program Files (x86)/Steam/Grand Theft Auto V What to do"},
        {"three parts of no path", {"$D/no", "such", "file"}, 2,
         "Name at most one add-on list and one game folder. A path that holds blanks goes in double quotes."},
    };
    // Another name for the very file the plugin reads.
    const std::string second = downloads + "/second_name.xml";
    // A hard link gives the very file the plugin reads a second path, so the "$L2" case shows that
    // the check matches files by identity, not by name; the later cases rely on it, hence ASSERT.
    ASSERT_EQ(link(addonListPath().c_str(), second.c_str()), 0);
    // A separate file with equal bytes makes the "copy" case, which must be told from the hard
    // link above.
    WriteFile(downloads + "/copy.xml", ReadFile(addonListPath()));
    // The joined path "$D/My Mods/ap_m.xml.txt" must exist for the check to see that the two
    // arguments were one path cut at its blank.
    ASSERT_EQ(mkdir((downloads + "/My Mods").c_str(), 0755), 0);
    // Both the Steam folder and the shorter "Program Files" exist, so the joins of two and of all
    // six parts are real paths; the expected text names the longest one.
    std::filesystem::create_directories(downloads + "/Program Files (x86)/Steam/Grand Theft Auto V");
    std::filesystem::create_directories(downloads + "/Program Files");
    WriteFile(downloads + "/My Mods/ap_m.xml.txt", sim::AddonListText({"addon_b"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments;
        // Every occurrence of each placeholder is replaced, scanning again from the start after
        // each replacement; the text is taken by value, so the case table stays as written.
        auto expand = [&](std::string text) {
            for (const auto& [from, to] : {std::pair<std::string, std::string>{"$G", gameDir}, {"$D", downloads}, {"$L2", second}}) {
                for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
            }
            return text;
        };
        // Placeholders are expanded in the arguments as well as in the expected phrase, so both
        // name the same real paths.
        for (const std::string& argument : c.arguments) arguments.push_back(expand(argument));
        // The native front end drops the quote a shell leaves; RunAddonCheck is given the rest.
        for (std::string& argument : arguments) {
            // For example "$G/\"" reaches the check as "$G/", the form the tab-completion case
            // expects to be taken as the game folder.
            if (!argument.empty() && argument.back() == '"') argument.pop_back();
        }
        // The check's own folder is the game folder and the current folder is downloads, so the
        // relative argument "ap_m.xml.txt" resolves to downloads/ap_m.xml.txt.
        const CheckOutcome outcome = Run(arguments, gameDir, downloads);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        // Both sides go through Flattened, so the phrase is compared in the same form as the
        // report, whatever line breaks the report puts in it.
        EXPECT_THAT(Flattened(outcome.text), HasSubstr(Flattened(expand(c.says))));
        const std::string says = c.says;
        // rfind with position 0 is a starts-with test. Only cases that end in a full report get
        // the first-line check: not exit code 2, not usage, not the no-game report. The exit-1
        // case for a list that is not there still passes here, so that report also opens by naming
        // the list the plugin reads.
        if (c.exitCode != 2 && says.rfind("Usage", 0) != 0 && says.rfind("No game", 0) != 0) {
            EXPECT_THAT(outcome.text, StartsWith("The plugin reads"));
            // Only the text before the first newline is checked: it must end with the Legacy list
            // path in the profile's Documents.
            EXPECT_THAT(outcome.text.substr(0, outcome.text.find('\n')), EndsWith(reads));
        }
    }
}

// Run takes the check's own folder and the folder it was started in. The expected texts show the
// order of the search: the own folder first, then the folder started in, then the folder above the
// own one. Each not-found report also names every folder it tried.
TEST_F(AddonCheckTest, FindsTheGameFolderBesideItselfFirst) {
    struct Case {
        const char* what;
        std::string own;
        std::string current;
        const char* says;
    };
    // The two cases labelled "elsewhere, started there" check two different phrases of the same
    // report.
    const Case cases[] = {
        {"beside the plugin, started elsewhere", gameDir, downloads, "Game folder: $G\n  (the check's own folder"},
        {"elsewhere, started in the game folder", downloads, gameDir, "Game folder: $G\n  (the folder the check was started in"},
        {"in a folder below the game's", gameDir + "/scripts", gameDir + "/scripts",
         "Game folder: $G\n  (the folder above the check's own folder, which holds GTA5.exe)"},
        {"elsewhere, started there", downloads, downloads,
         "No game here: the check's folder holds neither GTA5.exe nor GTA5_Enhanced.exe\n"},
        {"elsewhere, started there", downloads, downloads,
         "Game folder: not found: this folder holds neither GTA5.exe nor GTA5_Enhanced.exe:\n  $D (the check's own folder, where it was started)"},
        {"elsewhere, started in a third place", downloads, profileDir,
         "these hold neither GTA5.exe nor GTA5_Enhanced.exe:\n  $D (the check's own folder)\n  $P (the folder it was started in)"},
        // Where the zip was unpacked: the plugin is there, the game is not.
        {"beside a copy of the plugin, no game there", downloads + "/zip", downloads + "/zip",
         "No game here: the check's folder holds neither GTA5.exe nor GTA5_Enhanced.exe\n"},
    };
    // The return values are ignored, so the folders may already exist; scripts gives the case of a
    // check placed one level below the game.
    mkdir((gameDir + "/scripts").c_str(), 0755);
    mkdir((downloads + "/zip").c_str(), 0755);
    // Only a plugin copy is placed in zip, so that folder holds the plugin but neither game
    // executable.
    WriteFile(downloads + "/zip/" + sim::PluginFileName, "MZ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string says = c.says;
        // $P stands for the profile folder here, besides $G and $D.
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"$G", gameDir}, {"$D", downloads}, {"$P", profileDir}}) {
            for (std::size_t at; (at = says.find(from)) != std::string::npos;) says.replace(at, from.size(), to);
        }
        // Only the report text is checked here, not the exit code.
        EXPECT_THAT(Run({}, c.own, c.current).text, HasSubstr(says));
    }
}

// Each case sets up why the list at the plugin's first place cannot be read, runs the check with
// no arguments, and checks the report's opening verdict and its line for that place. Error 32 is
// the Windows sharing violation and 5 is access denied.
TEST_F(AddonCheckTest, SaysWhyAListCannotBeOpened) {
    struct Case {
        const char* what;
        DWORD error;  // 0: the list not there
        bool folder;  // a folder of the list's name
        const char* verdict;
        const char* place;
    };
    const Case cases[] = {
        {"in use", 32, false, "(the one where it looks cannot be opened)",
         "there, but it cannot be opened: another program has it open and does not share it."},
        {"access denied", 5, false, "(the one where it looks cannot be opened)",
         "there, but it cannot be opened: Windows denies access to it."},
        {"a folder of its name", 0, true, "(the one where it looks cannot be opened)", "a folder of that name, not a file."},
        {"not there", 0, false, "(none found where it looks)", "not there."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file and a folder of the same name are both removed, as the previous case may have
        // left either; each call fails harmlessly when nothing is there.
        std::remove(addonListPath().c_str());
        rmdir(addonListPath().c_str());
        if (c.folder) {
            mkdir(addonListPath().c_str(), 0755);
        } else if (c.error != 0) {
            WriteAddonList(sim::AddonListText({"addon_a"}));
        }
        // The simulated Windows is told to fail opening the list with the case's error; an empty
        // string turns this off for the cases without an error.
        world().failOpenContaining = c.error != 0 ? "ap_m.xml" : "";
        world().failOpenError = c.error;
        const CheckOutcome outcome = Run({});
        EXPECT_THAT(outcome.text, StartsWith(std::string("The plugin reads: no add-on list ") + c.verdict));
        EXPECT_THAT(outcome.text, HasSubstr("     " + std::string(c.place) + "\n"));
        // Left unnamed, an unreadable list is reported with exit code 0.
        EXPECT_EQ(outcome.exitCode, 0);
        // Named, the same file is the player's to mend: exit code 1.
        if (c.error != 0) EXPECT_EQ(Run({addonListPath()}).exitCode, 1);
    }
    // This tidying leaves the second part of the test with no list at the plugin's place and no
    // forced open failure.
    rmdir(addonListPath().c_str());
    world().failOpenContaining.clear();

    // Lists saved under other names beside where the plugin looks: the first few named.
    WriteFile(addonListPath() + ".txt", sim::AddonListText({"addon_a"}));
    EXPECT_THAT(Run({}).text, HasSubstr("There is no ap_m.xml at 1 below, but its folder holds \"ap_m.xml.txt\": if that"));
    // With ap_m.xml.txt these make six near names. The report lists five in byte order, with
    // uppercase first: "AP_M.old", the two "ap_m (n).xml", "ap_m.bak", "ap_m.xml.txt". It then
    // adds "and 1 more" for ap_m_new.xml.
    for (const char* name : {"ap_m (1).xml", "ap_m (2).xml", "ap_m.bak", "AP_M.old", "ap_m_new.xml"}) {
        // The files are empty, as only their names matter here.
        WriteFile(FolderOfList() + "/" + name, "");
    }
    // The same list of names shows up twice: once in the verdict and once in the note for the
    // place.
    const std::string report = Flattened(Run({}).text);
    EXPECT_THAT(report, HasSubstr("but its folder holds \"AP_M.old\", \"ap_m (1).xml\", \"ap_m (2).xml\", \"ap_m.bak\", "
                                  "\"ap_m.xml.txt\" and 1 more: if one of them is the list"));
    EXPECT_THAT(report, HasSubstr("beside it: \"AP_M.old\", \"ap_m (1).xml\", \"ap_m (2).xml\", \"ap_m.bak\", "
                                  "\"ap_m.xml.txt\" and 1 more, not called ap_m.xml."));
}

// Windows' Documents folder moved (OneDrive), a list there and another in the profile's: the
// plugin reads the first and never looks at the second, which may hold the peds missed.
TEST_F(AddonCheckTest, NamesASecondListItNeverLooksAt) {
    // The return value is used as the list path inside the moved Documents folder, and
    // documentsPath makes the simulated Windows report that folder as Documents.
    const std::string moved = sim::MakeDocumentsFolder(disk.root + "/OneDrive/Documents");
    world().documentsPath = disk.root + "/OneDrive/Documents";
    WriteFile(moved, sim::AddonListText({"addon_a"}));
    // The profile's list has two records against the first list's one, so the report can name what
    // the list it skips holds.
    WriteAddonList(sim::AddonListText({"addon_a", "addon_b"}));
    const std::string report = Run({}).text;
    EXPECT_THAT(report, StartsWith("The plugin reads the first of two lists, not the one at 2 below: " + disk.root +
                                   "/OneDrive/Documents\\Rockstar Games\\GTA V\\UserMods\\ap_m.xml\n"));
    EXPECT_THAT(Flattened(report), HasSubstr("- There is a second add-on list, at 2 below, with 2 records: the plugin "
                                             "reads only the first list it finds, the one at 1, and never looks at this one."));
}

// The edition by the executables in the game folder; on Enhanced the report names its four places,
// says which holds a list, and that the game holds the cache while it runs.
TEST_F(AddonCheckTest, ReadsTheListOfTheEditionItFindsInTheGameFolder) {
    // The game gets both models, so each record of a list counts as a row of the menu.
    for (const char* model : {"addon_a", "addon_b"}) world().AddModel(model);
    const std::string movedDocuments = disk.root + "/OneDrive/Documents";
    sim::MakeDocumentsFolder(movedDocuments);
    world().documentsPath = movedDocuments;
    // The four places in the plugin's order for Enhanced. Legacy uses only the last two, which is
    // why the loop at the end starts at 3 for it.
    const std::string places[] = {
        movedDocuments + "\\Rockstar Games\\GTAV Enhanced\\UserMods\\ap_m.xml",
        profileDir + "\\Documents\\Rockstar Games\\GTAV Enhanced\\UserMods\\ap_m.xml",
        movedDocuments + "\\Rockstar Games\\GTA V\\UserMods\\ap_m.xml",
        profileDir + "\\Documents\\Rockstar Games\\GTA V\\UserMods\\ap_m.xml",
    };
    // The places are written with backslashes as Windows joins them; this turns them into slash
    // paths on the real disk.
    auto onDisk = [](std::string path) {
        for (char& c : path) c = c == '\\' ? '/' : c;
        return path;
    };
    struct Case {
        const char* what;
        std::vector<const char*> executables;
        int list;    // the place of a list of addon_a, from 1; 0: none
        int second;  // the place of another list, of addon_b; 0: none
        const char* edition;
        const char* first;  // the line that names the list the plugin reads, after "The plugin reads"
        const char* menu;   // the start of the line after it
        // The cache before the start: none, another list's names, the list's own, none kept (a file
        // where its folder would be), or an earlier list's in a game folder whose plugin path is
        // too long for one to be kept.
        enum { None, Earlier, Same, NoneKept, TooLong } cache = None;
    };
    // Each case gives the executables in the game folder, the places holding a list of addon_a and
    // of addon_b, and the expected edition line, list line and menu line. It can also give a cache
    // to set up before the start.
    const Case cases[] = {
        {"Enhanced, the list in its folder in the Documents Windows reports", {"GTA5_Enhanced.exe"}, 1, 0,
         "Edition: Enhanced (the game folder holds GTA5_Enhanced.exe)", ": $1",
         "Your menu: 9 rows, 8 built in and 1 add-on ped from the list ("},
        {"Enhanced, the list in its folder in the profile's Documents", {"GTA5_Enhanced.exe"}, 2, 0,
         "Edition: Enhanced (the game folder holds GTA5_Enhanced.exe)", ": $2", "Your menu: 9 rows"},
        {"Enhanced, the list in Legacy's folder in the Documents Windows reports", {"GTA5_Enhanced.exe"}, 3, 0,
         "Edition: Enhanced (the game folder holds GTA5_Enhanced.exe)", ": $3", "Your menu: 9 rows"},
        {"Enhanced, the list in Legacy's folder in the profile's Documents", {"GTA5_Enhanced.exe"}, 4, 0,
         "Edition: Enhanced (the game folder holds GTA5_Enhanced.exe)", ": $4", "Your menu: 9 rows"},
        {"Enhanced, a list in each edition's folder", {"GTA5_Enhanced.exe"}, 2, 3,
         "Edition: Enhanced (the game folder holds GTA5_Enhanced.exe)", " the first of two lists, not the one at 3 below: $2",
         "Your menu: 9 rows"},
        {"Enhanced, no list", {"GTA5_Enhanced.exe"}, 0, 0, "Edition: Enhanced (the game folder holds GTA5_Enhanced.exe)",
         ": no add-on list (none found where it looks)", "Your menu: 8 rows, 8 built in and no add-on peds"},
        {"Enhanced, an earlier list's cache, which the running game holds", {"GTA5_Enhanced.exe"}, 1, 0,
         "Edition: Enhanced (the game folder holds GTA5_Enhanced.exe)", ": $1", "Your menu: 9 rows", Case::Earlier},
        {"Enhanced, a cache of the list's names, which the start leaves as it is", {"GTA5_Enhanced.exe"}, 1, 0,
         "Edition: Enhanced (the game folder holds GTA5_Enhanced.exe)", ": $1", "Your menu: 9 rows", Case::Same},
        {"Enhanced, no cache kept: nothing for the game to hold", {"GTA5_Enhanced.exe"}, 1, 0,
         "Edition: Enhanced (the game folder holds GTA5_Enhanced.exe)", ": $1", "Your menu: 9 rows", Case::NoneKept},
        {"Enhanced, a cache there, but no cache kept at all: the plugin's path is too long", {"GTA5_Enhanced.exe"}, 1, 0,
         "Edition: Enhanced (the game folder holds GTA5_Enhanced.exe)", ": $1", "Your menu: 9 rows", Case::TooLong},
        {"Legacy: Enhanced's folder is none of its places", {"GTA5.exe"}, 1, 3,
         "Edition: Legacy (the game folder holds GTA5.exe)", ": $3", "Your menu: 9 rows"},
        {"neither executable: no game folder", {}, 1, 4, "Edition: not known, as no game folder is: the places below are Legacy's",
         ": $4", "Your menu: 9 rows"},
        {"both executables", {"GTA5.exe", "GTA5_Enhanced.exe"}, 1, 0,
         "Edition: as you start it (the game folder holds both GTA5.exe and GTA5_Enhanced.exe): below, Legacy's",
         ": no add-on list (none found where it looks)", "Your menu then: 8 rows"},
    };
    // Example: a PluginFileNameUnits of 260 and a 20-character gameDir give 240 'd's, a folder
    // path of 261 characters before the plugin's name is added. In the TooLong case this is the
    // game folder, so its plugin path cannot be held for a cache.
    const std::string deep = gameDir + "/" + std::string(PluginFileNameUnits - gameDir.size(), 'd');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the TooLong case runs in the deep folder; every other case runs in the normal game
        // folder.
        const std::string game = c.cache == Case::TooLong ? deep : gameDir;
        // Each case starts with no list at any of the four places, and with a fresh deep folder
        // holding the plugin and its two neighbours.
        for (const std::string& place : places) std::remove(onDisk(place).c_str());
        std::filesystem::remove_all(deep);
        std::filesystem::create_directories(deep);
        for (const char* file : {sim::PluginFileName, "ScriptHookV.dll", "xinput1_4.dll"}) WriteFile(deep + "/" + file, "MZ");
        // The executables are removed from the normal game folder and then written into the case's
        // folder, so the edition depends only on this case's executables.
        for (const char* exe : {"GTA5.exe", "GTA5_Enhanced.exe"}) std::remove((gameDir + "/" + exe).c_str());
        for (const char* exe : c.executables) WriteFile(game + "/" + exe, "MZ");
        std::filesystem::remove_all(gameDir + "/scripts");
        // The Same cache holds the list's own name, addon_a; the Earlier and TooLong caches hold
        // addon_b, another list's name.
        if (c.cache == Case::Earlier || c.cache == Case::Same || c.cache == Case::TooLong) {
            std::filesystem::create_directories(game + "/scripts/config");
            WriteFile(game + "/scripts/config/_Pellucan.ini", c.cache == Case::Same ? "addon_a\n" : "addon_b\n");
        }
        // A file named scripts stands where the cache's folder would be, so no cache can be kept.
        if (c.cache == Case::NoneKept) WriteFile(gameDir + "/scripts", "");
        // Places count from 1 in the cases, hence the minus one.
        if (c.list != 0) WriteFile(onDisk(places[c.list - 1]), sim::AddonListText({"addon_a"}));
        if (c.second != 0) WriteFile(onDisk(places[c.second - 1]), sim::AddonListText({"addon_b"}));
        // With both executables the line names the GTA5.exe start, as the edition is then only
        // known when the player starts the game.
        std::string first = std::string(c.executables.size() == 2 ? "Started as GTA5.exe, the plugin reads" : "The plugin reads") + c.first;
        // Only the first $n in the line is replaced, which is all any expected line holds.
        for (int place = 1; place <= 4; ++place) {
            const std::size_t at = first.find("$" + std::to_string(place));
            if (at != std::string::npos) first.replace(at, 2, places[place - 1]);
        }

        // The check's own folder and the folder it starts in are both the case's game folder.
        const std::string report = Run({}, game, game).text;

        // The line that names the list, started as either executable.
        const std::size_t line = report.rfind('\n', report.find("he plugin reads")) + 1;
        // The whole line must equal the expected one, so the chosen place and the word about a
        // second list are both checked.
        EXPECT_EQ(report.substr(line, report.find('\n', line) - line), first);
        EXPECT_THAT(report.substr(report.find('\n', line) + 1), StartsWith(c.menu));
        EXPECT_THAT(report, HasSubstr("\n" + std::string(c.edition) + "\n"));
        // For example, the both-executables edition line holds "GTA5_Enhanced.exe)" but not
        // "Enhanced (", so it counts as Legacy here.
        const bool enhanced = std::string(c.edition).find("Enhanced (") != std::string::npos;
        EXPECT_THAT(report, HasSubstr(enhanced ? "for its add-on list on the Enhanced edition, in its order:\n"
                                               : "for its add-on list on the Legacy edition, in its order:\n"));
        // Each of the edition's places, in its order, and nothing of another.
        std::size_t at = 0;
        // Each find starts where the previous place was found, so the places must appear in this
        // order. After a miss, the later finds also fail.
        for (int place = enhanced ? 1 : 3; place <= 4; ++place) {
            at = report.find("     " + places[place - 1] + "\n", at);
            EXPECT_NE(at, std::string::npos) << "place " << place;
        }
        // Only the text from the "Where the plugin looks" part on is checked, since the edition
        // line itself may name the Enhanced executable.
        if (!enhanced) EXPECT_THAT(report.substr(report.find("\nWhere the plugin looks")), Not(HasSubstr("GTAV Enhanced")));
        // The uncertainty about the edition must appear exactly when both executables are there.
        EXPECT_EQ(Flattened(report).find("so the check cannot tell which edition you start") != std::string::npos,
                  c.executables.size() == 2);
        // This line, found by its wording, must appear only on Enhanced with an earlier list's
        // cache, the case the labels describe as a cache the running game holds.
        EXPECT_EQ(Flattened(report).find("DirectStorageFix, is installed") != std::string::npos,
                  enhanced && c.cache == Case::Earlier);
    }
}

// The plugin's way of reading the text turns each CR LF into LF and stops at the first 0x1A byte.
// The report must show the records read that way and point at that byte.
TEST_F(AddonCheckTest, ReadsTheListAsThePluginReadsIt) {
    // CR LF as LF, and a 0x1A byte ending the text, as the C runtime's text mode would.
    WriteAddonList("<Name>addon_a</Name>\r\n<PropsName><Name>addon_b</Name><PropsName>\x1A<Name>addon_c</Name><PropsName>");
    // Offsets count raw bytes with the CR: a 20-byte record, 2 bytes of CR LF, 11 of <PropsName>,
    // another 20-byte record and 11 more put the 0x1A at offset 64.
    const std::string report = Run({}).text;
    // After CR LF becomes LF, a line break still separates the first </Name> from its <PropsName>,
    // so that record is listed with a gap.
    EXPECT_THAT(report, HasSubstr("    1. \"addon_a\": a gap between </Name> and <PropsName>\n"));
    EXPECT_THAT(report, HasSubstr("    2. \"addon_b\"\n"));
    EXPECT_THAT(report, Not(HasSubstr("addon_c")));
    EXPECT_THAT(report, HasSubstr("holds a byte 0x1A (an old end-of-file mark) at offset 64"));
    // It only reads: no folder of the plugin's is made, no file written.
    EXPECT_FALSE(PathExists(gameDir + "/scripts"));
    // No call logged by the simulated Windows may start as a write-mode _wfopen or a
    // CreateDirectoryW.
    for (const std::string& call : world().fileCalls) {
        EXPECT_THAT(call, Not(StartsWith("_wfopen(w")));
        EXPECT_THAT(call, Not(StartsWith("CreateDirectoryW")));
    }
}

}  // namespace

// Each fate of the cache as the check foresees it and the plugin then meets it, on a real disk
// whose access rights the simulated Windows enforces: the same fate and menu, and the report's
// second line says what the player will see.
struct FateCase {
    const char* what;
    // A captureless lambda in the table becomes this plain function pointer; it sets up the disk
    // and world through the fixture before the run.
    void (*arrange)(class CacheFateTest&);
    CacheFate fate;
    const char* menu;        // the start of the report's second line
    // With nullptr, no cache file may exist after the plugin's start; otherwise the file must hold
    // exactly these bytes.
    const char* cacheAfter;  // nullptr: none
    // The number of rows expected in both the plugin's catalogue and the check's planned menu.
    std::size_t rows;
};

// gtest prints a failing parameter by its label instead of its raw bytes.
void PrintTo(const FateCase& c, std::ostream* out) { *out << c.what; }

class CacheFateTest : public AddonCheckTest, public ::testing::WithParamInterface<FateCase> {
public:
    // The game has every model the check takes it to have.
    void SetUp() override {
        // The base SetUp runs first, so the models go into the world it builds.
        AddonCheckTest::SetUp();
        for (const char* model : {"addon_a", "addon_b"}) world().AddModel(model);
    }
    std::string config() const { return gameDir + "/scripts/config"; }
    // The mkdir results are ignored, so an existing scripts or config folder is fine.
    void MakeCache(const std::string& bytes) {
        mkdir((gameDir + "/scripts").c_str(), 0755);
        mkdir(config().c_str(), 0755);
        WriteFile(config() + "/_Pellucan.ini", bytes);
    }
    // These members give the arrange functions access to what the fixture keeps protected; gameDir
    // is made public so the long-path case can move it.
    void List(const std::string& text) { WriteAddonList(text); }
    sim::World& World() { return world(); }
    using AddonCheckTest::gameDir;
    using AddonCheckTest::cachePath;
    // Set to gameDir before each arrange, which may point it at another folder.
    std::string pluginFolder;  // where the plugin is, and the check beside it
};

// The check runs first and only reads. The plan for the next start is then gathered again from the
// same disk, and the plugin's catalogue is built last, as it may rewrite the cache. The check's
// foreseen cache fate, the met fate and the row counts must all agree.
TEST_P(CacheFateTest, TheCheckForeseesWhatThePluginDoes) {
    const FateCase& c = GetParam();
    pluginFolder = gameDir;
    c.arrange(*this);

    const CheckOutcome outcome = Run({}, pluginFolder, pluginFolder);
    CheckRequest request;
    request.ownFolder = sim::Utf16(pluginFolder);
    const CheckInput input = GatherCheckInput(request);
    // A list that could not be opened is passed as nullptr, so the plan has only the cache to go
    // on.
    const CheckPlan next = PlanNextStart(input.game, input.game.list.opened ? &input.game.list : nullptr);
    const CataloguePlan plan = BuildSkinCatalogue();

    // The enums are compared as ints, so a mismatch prints as a number.
    EXPECT_EQ(static_cast<int>(next.plan.cacheFate), static_cast<int>(c.fate)) << "foreseen";
    EXPECT_EQ(static_cast<int>(plan.cacheFate), static_cast<int>(c.fate)) << "met";
    // The text after the first newline is checked, as the first line names the list.
    EXPECT_THAT(Flattened(outcome.text.substr(outcome.text.find('\n') + 1)), StartsWith(c.menu));
    // The path follows pluginFolder, so in the long-path case it is the deep folder's cache.
    const std::string cache = pluginFolder + "/scripts/config/_Pellucan.ini";
    if (c.cacheAfter == nullptr) {
        EXPECT_FALSE(IsFile(sim::Utf16(cache)));
    } else {
        EXPECT_EQ(ReadFile(cache), c.cacheAfter);
    }
    EXPECT_EQ(static_cast<std::size_t>(SkinCount()), c.rows);
    EXPECT_EQ(next.rows.size(), c.rows) << "the check's menu";
}

// One record with a line break between </Name> and <PropsName>. The cases that use it expect 8
// rows and no add-on peds from the list.
const char* const Gap = "<Name>addon_a</Name>\n<PropsName>";

INSTANTIATE_TEST_SUITE_P(
    Fates, CacheFateTest,
    ::testing::Values(
        FateCase{"Written", [](CacheFateTest& t) { t.List(sim::AddonListText({"addon_a"})); }, CacheFate::Written,
                 "Your menu: 9 rows, 8 built in and 1 add-on ped from the list (", "addon_a\n", 9},
        FateCase{"HoldingTheListsNamesAlready",
                 [](CacheFateTest& t) {
                     // The cache already holds the list's one name, so the start leaves it as it
                     // is.
                     t.List(sim::AddonListText({"addon_a"}));
                     t.MakeCache("addon_a\n");
                 },
                 CacheFate::LeftAlone, "Your menu: 9 rows, 8 built in and 1 add-on ped from the list (", "addon_a\n", 9},
        FateCase{"NoListReadAsItIs", [](CacheFateTest& t) { t.MakeCache("addon_b\n"); }, CacheFate::LeftAlone,
                 "Your menu: 9 rows, 8 built in and 1 add-on ped from the cache (", "addon_b\n", 9},
        FateCase{"AListOfNoNamesEmptiesIt",
                 [](CacheFateTest& t) {
                     // The same list and cache as the next case; only the folder's rights differ,
                     // and they turn the fate from Emptied to Stale.
                     t.List(Gap);
                     t.MakeCache("addon_b\n");
                 },
                 CacheFate::Emptied, "Your menu: 8 rows, 8 built in and no add-on peds; the next start empties the cache",
                 "", 8},
        FateCase{"AFolderThePlayerMayNotAddToKeepsItStaleAndListed",
                 [](CacheFateTest& t) {
                     t.List(Gap);
                     t.MakeCache("addon_b\n");
                     // The simulated Windows forbids the player to add files to the config folder,
                     // so the cache cannot be rewritten and keeps addon_b.
                     t.World().readOnlyForUser.insert(t.config());
                 },
                 CacheFate::Stale, "Your menu: 9 rows, 8 built in and 1 add-on ped from its old cache, which the plugin",
                 "addon_b\n", 9},
        FateCase{"AReadOnlyCacheStaysStale",
                 [](CacheFateTest& t) {
                     t.List(sim::AddonListText({"addon_a"}));
                     t.MakeCache("addon_b\n");
                     // A read-only cache: the menu still comes from the list, but the old cache
                     // stays.
                     chmod(t.cachePath().c_str(), 0444);
                 },
                 CacheFate::Stale, "Your menu: 9 rows, 8 built in and 1 add-on ped from the list (if the game has that model installed, and it is a ped); the plugin cannot replace its cache",
                 "addon_b\n", 9},
        // Wine moves a file over a read-only one, as Windows does not.
        FateCase{"AReadOnlyCacheUnderWineIsReplaced",
                 [](CacheFateTest& t) {
                     // Under Wine the same read-only cache is replaced, as the comment above says.
                     t.World().underWine = true;
                     t.List(sim::AddonListText({"addon_a"}));
                     t.MakeCache("addon_b\n");
                     chmod(t.cachePath().c_str(), 0444);
                 },
                 CacheFate::Written, "Your menu: 9 rows, 8 built in and 1 add-on ped from the list (", "addon_a\n", 9},
        FateCase{"AFolderInTheTemporaryFilesWayKeepsItStale",
                 [](CacheFateTest& t) {
                     t.List(sim::AddonListText({"addon_a"}));
                     t.MakeCache("addon_b\n");
                     // A folder stands at the cache's path plus ".tmp", and the cases expect that
                     // to block the replacement.
                     mkdir((t.cachePath() + ".tmp").c_str(), 0755);
                 },
                 CacheFate::Stale, "Your menu: 9 rows, 8 built in and 1 add-on ped from the list (if the game has that model installed, and it is a ped); the plugin cannot replace its cache",
                 "addon_b\n", 9},
        FateCase{"AFileWhereItsFolderWouldBeLeavesNone",
                 [](CacheFateTest& t) {
                     t.List(sim::AddonListText({"addon_a"}));
                     // A file named scripts leaves no folder for the cache, so none exists after
                     // the start.
                     WriteFile(t.gameDir + "/scripts", "");
                 },
                 CacheFate::NoneKept, "Your menu: 9 rows, 8 built in and 1 add-on ped from the list (if the game has that model installed, and it is a ped); the plugin keeps no cache",
                 nullptr, 9},
        FateCase{"AFolderWhereTheCacheWouldBeLeavesNone",
                 [](CacheFateTest& t) {
                     t.List(sim::AddonListText({"addon_a"}));
                     // The cache file is made and then replaced by a folder of its name, which
                     // IsFile does not count as a cache.
                     t.MakeCache("");
                     std::remove(t.cachePath().c_str());
                     mkdir(t.cachePath().c_str(), 0755);
                 },
                 CacheFate::NoneKept, "Your menu: 9 rows, 8 built in and 1 add-on ped from the list (if the game has that model installed, and it is a ped); the plugin keeps no cache",
                 nullptr, 9},
        FateCase{"APathOf260CharactersLeavesNoneAndReadsNone",
                 [](CacheFateTest& t) {
                     // The plugin's own name of 260 characters: Windows cuts it short.
                     std::string folder = t.gameDir + "/";
                     // The 'd's bring the plugin's full path to exactly PluginFileNameUnits
                     // characters. Example: a 3-character folder, a 20-character file name and 260
                     // units give 236 'd's, and 3+236+1+20 = 260.
                     folder += std::string(PluginFileNameUnits - folder.size() - 1 - std::strlen(sim::PluginFileName), 'd');
                     mkdir(folder.c_str(), 0755);
                     // GTA5.exe and the two libraries make the deep folder a game folder, with the
                     // plugin beside them.
                     for (const char* file : {sim::PluginFileName, "GTA5.exe", "ScriptHookV.dll", "dinput8.dll"}) {
                         WriteFile(folder + "/" + file, "MZ");
                     }
                     // The plugin's reported path, the check's folder and the fixture's game
                     // folder all move to the deep folder, so MakeCache below writes there.
                     t.World().pluginPath = folder + "/" + sim::PluginFileName;
                     t.pluginFolder = folder;
                     t.gameDir = folder;
                     // The old cache stays untouched, and at 8 rows it is not read either.
                     t.MakeCache("addon_b\n");
                 },
                 CacheFate::NoneKept, "Your menu: 8 rows, 8 built in and no add-on peds; the plugin keeps no cache",
                 "addon_b\n", 8}),
    [](const ::testing::TestParamInfo<FateCase>& info) { return std::string(info.param.what); });
