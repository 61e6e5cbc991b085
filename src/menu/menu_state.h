#pragma once
// The menu's state: what the input step writes, the drawing reads, and an action's wait keeps.
#include <cstdint>

struct MenuState {
    bool menuOpen;
    std::int32_t selectedIndex;
    std::int32_t pageIndex;
    std::uint32_t lastInputTick;
    float aspectRatio;  // the screen's, asked as the menu opens; the layout follows it
};

extern MenuState Menu;

constexpr std::int32_t PageSize = 14;
constexpr std::uint32_t ToggleChordGapMs = 400;
constexpr std::uint32_t KeyRepeatGapMs = 130;

inline std::int32_t PageCount(std::int32_t count) { return (count + PageSize - 1) / PageSize; }
