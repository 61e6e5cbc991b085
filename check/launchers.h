#pragma once
// Where launchers record the game: the Rockstar launcher's and Steam's registry values, the
// game's uninstall entry, and Steam's list of its libraries. What they hold only names folders to
// look in: each is taken for the game's only when it holds one of the game's executables.
#include <string>
#include <vector>

#include "check_input.h"
#include "runtime/platform.h"

struct RecordedGame {
    WidePath folder;
    Launcher launcher = Launcher::None;
    std::string recordedBy;  // as the report names it
};

// Every game folder the launchers record, each once, in the order above.
std::vector<RecordedGame> RecordedGames();

// The libraries that Steam's libraryfolders.vdf lists: each "path" value, its doubled backslashes
// single. At most MaxLibraries of them.
std::vector<std::string> SteamLibraries(const std::string& vdf);
constexpr std::size_t MaxLibraries = 64;
