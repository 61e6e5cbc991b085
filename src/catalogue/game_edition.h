#pragma once
// The two editions of the game on PC: Legacy (GTA5.exe) and Enhanced (GTA5_Enhanced.exe). They
// keep their user files in folders of their own, and Enhanced holds the files of its folder while
// it runs.
#include <cstdint>

enum class GameEdition : std::uint8_t { Legacy, Enhanced };

// From which of the two executables there are: Enhanced with its own alone; neither or both,
// Legacy, the edition the players' guides know.
GameEdition EditionOf(bool legacyExecutable, bool enhancedExecutable);

// The edition of the game this process is, by its own module's file name.
GameEdition ProcessEdition();
