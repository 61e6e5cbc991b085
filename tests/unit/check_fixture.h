#pragma once
// The add-on check as a player runs it: a game folder installed whole, a Downloads folder beside
// it, and the check started from where it lies.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "addon_check.h"
#include "sim/player_files.h"
#include "sim/wide.h"
#include "test_support.h"

class AddonCheckTest : public GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        // Installed whole: the plugin, the script hook and each edition's ASI loader.
        for (const char* file : {sim::PluginFileName, "ScriptHookV.dll", "dinput8.dll", "xinput1_4.dll"}) {
            WriteFile(gameDir + "/" + file, "MZ");
        }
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
    std::string FolderOfList() const { return addonListPath().substr(0, addonListPath().rfind('/')); }

    std::string downloads;
};

