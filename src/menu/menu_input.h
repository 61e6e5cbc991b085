#pragma once
// The menu's state, its keys and what each key does, polled once per frame.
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

void HandleMenuInput();

// Whether the player asks for a companion: the companion key, read when the apply needs to know.
bool CompanionAsked();
