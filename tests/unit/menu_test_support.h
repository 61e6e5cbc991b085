#pragma once
// A catalogue of plain model entries for the menu tests, which care about counts, not models, and
// the menu opened with its keys, as the player opens it.
#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"
#include "menu/menu_input.h"
#include "sim/world.h"

inline void FillCatalogue(int count) {
    SkinCatalogue.clear();
    ++SkinCatalogueBuilds;
    for (int i = 0; i < count; ++i) {
        SkinCatalogue.push_back(SkinEntry{"Skin " + std::to_string(i), 0x5000u + static_cast<std::uint32_t>(i), false});
    }
}

// The chord on a screen of this size, past its gate: the menu opens on the first row, asking the
// game for the screen's shape. True when it opened.
inline bool OpenMenuOn(int width, int height) {
    sim::World& w = sim::TheWorld();
    w.screenWidth = width;
    w.screenHeight = height;
    Menu.menuOpen = false;
    w.tick += 1000;
    w.keys['G'] = w.keys['S'] = true;
    HandleMenuInput();
    w.keys['G'] = w.keys['S'] = false;
    return Menu.menuOpen;
}
