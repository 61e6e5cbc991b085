#pragma once
// One row of the menu, as the catalogue's plan makes it.
#include <string>

#include "../runtime/game_types.h"

struct SkinEntry {
    std::string name;
    ModelHash modelHash;
    bool isPatch;
};
