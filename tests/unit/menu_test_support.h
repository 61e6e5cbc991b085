#pragma once
// A catalogue of plain model entries for the menu tests, which care about counts, not models.
#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"

inline void FillCatalogue(int count) {
    SkinCatalogue.clear();
    for (int i = 0; i < count; ++i) {
        SkinCatalogue.push_back(SkinEntry{"Skin " + std::to_string(i), 0x5000u + static_cast<std::uint32_t>(i), false});
    }
}
