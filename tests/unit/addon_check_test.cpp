// The add-on check as a player runs it, over the simulated game's Windows functions and a real
// player's disk: what each argument is taken for, the exit codes, and what it finds there.
#include "addon_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sim/player_files.h"
#include "sim/wide.h"
#include "test_support.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class AddonCheckTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteFile(gameDir + "/" + sim::PluginFileName, "MZ");
        downloads = disk.root + "/Downloads";
        mkdir(downloads.c_str(), 0755);
    }

    // Started from where the check lies, with these arguments.
    CheckOutcome Run(const std::vector<std::string>& arguments, const std::string& ownFolder,
                     const std::string& currentFolder) {
        std::vector<WidePath> wide;
        for (const std::string& argument : arguments) wide.push_back(sim::Utf16(argument));
        return RunAddonCheck(wide, sim::Utf16(ownFolder), sim::Utf16(currentFolder));
    }
    CheckOutcome Run(const std::vector<std::string>& arguments) { return Run(arguments, gameDir, gameDir); }

    std::string downloads;
};

TEST_F(AddonCheckTest, TakesEachArgumentForWhatItNames) {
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
    const Case cases[] = {
        {"nothing: the usual places", {}, 0, "Game folder: $G (the check's own folder, which holds"},
        {"a list of any name", {"$D/ap_m.xml.txt"}, 0, "The list you named, as the plugin would read it from there:"},
        {"the same list under another name", {"$L2"}, 0, "The list you named is the one the plugin reads."},
        {"a folder", {"$D"}, 0, "Game folder: $D (the folder you named; it does not hold PellucanOrvisten.asi)"},
        {"a folder as tab completion types it", {"$G/\""}, 0, "Game folder: $G (the folder you named, which holds"},
        {"the plugin itself", {"$G/PellucanOrvisten.asi"}, 0, "Game folder: $G (the folder of the PellucanOrvisten.asi"},
        {"a list and a folder, either way round", {"$G", "$D/ap_m.xml.txt"}, 0, "The list you named, as the plugin"},
        {"a list relative to the current folder", {"ap_m.xml.txt"}, 0, "The list you named, as the plugin"},
        {"a list that is not there", {"$D/ap_m.xml"}, 1, "There is no file or folder \"$D/ap_m.xml\" Check its name"},
        {"help", {"--help"}, 0, "Usage: PellucanOrvisten-check [LIST] [GAME FOLDER]"},
        {"help, Windows' way", {"/?"}, 0, "Usage: PellucanOrvisten-check [LIST] [GAME FOLDER]"},
        {"an unknown option", {"--verbose"}, 2, "does not know \"--verbose\": it is no option of the check"},
        {"a question mark", {"-?"}, 2, "does not know \"-?\""},
        {"two lists", {"$D/ap_m.xml.txt", "$L2"}, 2, "Name at most one add-on list."},
        {"two folders", {"$D", "$G"}, 2, "Name at most one game folder."},
    };
    // Another name for the very file the plugin reads.
    const std::string second = downloads + "/second_name.xml";
    ASSERT_EQ(link(addonListPath().c_str(), second.c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments;
        auto expand = [&](std::string text) {
            for (const auto& [from, to] : {std::pair<std::string, std::string>{"$G", gameDir}, {"$D", downloads}, {"$L2", second}}) {
                for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
            }
            return text;
        };
        for (const std::string& argument : c.arguments) arguments.push_back(expand(argument));
        // The native front end drops the quote a shell leaves; RunAddonCheck is given the rest.
        for (std::string& argument : arguments) {
            if (!argument.empty() && argument.back() == '"') argument.pop_back();
        }
        const CheckOutcome outcome = Run(arguments, gameDir, downloads);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_THAT(Flattened(outcome.text), HasSubstr(Flattened(expand(c.says))));
        if (c.exitCode != 2 && std::string(c.what) != "help" && std::string(c.what) != "help, Windows' way") {
            EXPECT_THAT(outcome.text, StartsWith("The plugin reads"));
            EXPECT_THAT(outcome.text.substr(0, outcome.text.find('\n')), EndsWith(reads));
        }
    }
}

TEST_F(AddonCheckTest, FindsTheGameFolderBesideItselfFirst) {
    struct Case {
        const char* what;
        std::string own;
        std::string current;
        const char* says;
    };
    const Case cases[] = {
        {"beside the plugin, started elsewhere", gameDir, downloads, "Game folder: $G\n  (the check's own folder"},
        {"elsewhere, started in the game folder", downloads, gameDir, "Game folder: $G\n  (the folder the check was started in"},
        {"elsewhere, started there", downloads, downloads,
         "Game folder: not found: this folder does not hold PellucanOrvisten.asi:\n  $D (the check's own folder, where it was started)"},
        {"elsewhere, started in a third place", downloads, profileDir,
         "neither of these holds PellucanOrvisten.asi:\n  $D (the check's own folder)\n  $P (the folder it was started in)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string says = c.says;
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"$G", gameDir}, {"$D", downloads}, {"$P", profileDir}}) {
            for (std::size_t at; (at = says.find(from)) != std::string::npos;) says.replace(at, from.size(), to);
        }
        EXPECT_THAT(Run({}, c.own, c.current).text, HasSubstr(says));
    }
}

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
        std::remove(addonListPath().c_str());
        rmdir(addonListPath().c_str());
        if (c.folder) {
            mkdir(addonListPath().c_str(), 0755);
        } else if (c.error != 0) {
            WriteAddonList(sim::AddonListText({"addon_a"}));
        }
        world().failOpenContaining = c.error != 0 ? "ap_m.xml" : "";
        world().failOpenError = c.error;
        const CheckOutcome outcome = Run({});
        EXPECT_THAT(outcome.text, StartsWith(std::string("The plugin reads: no add-on list ") + c.verdict));
        EXPECT_THAT(outcome.text, HasSubstr("     " + std::string(c.place) + "\n"));
        EXPECT_EQ(outcome.exitCode, 0);
        // Named, the same file is the player's to mend: exit code 1.
        if (c.error != 0) EXPECT_EQ(Run({addonListPath()}).exitCode, 1);
    }
    rmdir(addonListPath().c_str());
    world().failOpenContaining.clear();

    // A list saved under another name beside where the plugin looks.
    WriteFile(addonListPath() + ".txt", sim::AddonListText({"addon_a"}));
    EXPECT_THAT(Run({}).text, HasSubstr("There is no ap_m.xml at 1 below, but its folder holds \"ap_m.xml.txt\""));
}

TEST_F(AddonCheckTest, ReadsTheListAsThePluginReadsIt) {
    // CR LF as LF, and a 0x1A byte ending the text, as the C runtime's text mode would.
    WriteAddonList("<Name>addon_a</Name>\r\n<PropsName><Name>addon_b</Name><PropsName>\x1A<Name>addon_c</Name><PropsName>");
    const std::string report = Run({}).text;
    EXPECT_THAT(report, HasSubstr("    1. \"addon_a\": a gap between </Name> and <PropsName>\n"));
    EXPECT_THAT(report, HasSubstr("    2. \"addon_b\"\n"));
    EXPECT_THAT(report, Not(HasSubstr("addon_c")));
    EXPECT_THAT(report, HasSubstr("holds a byte 0x1A (an old end-of-file mark) at offset 64"));
    // It only reads: no folder of the plugin's is made, no file written.
    EXPECT_FALSE(PathExists(gameDir + "/scripts"));
    for (const std::string& call : world().fileCalls) {
        EXPECT_THAT(call, Not(StartsWith("_wfopen(w")));
        EXPECT_THAT(call, Not(StartsWith("CreateDirectoryW")));
    }
}

}  // namespace
