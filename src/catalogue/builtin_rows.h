#pragma once
// The rows every menu starts with, before any add-on ped.

struct BuiltInRow {
    const char* displayName;
    const char* modelName;
    bool isPatch;
};

inline constexpr BuiltInRow BuiltInRows[] = {
    {"[PATCH] Story as Michael", "player_zero", true},
    {"[PATCH] Story as Franklin", "player_one", true},
    {"[PATCH] Story as Trevor", "player_two", true},
    {"Michael", "player_zero", false},
    {"Franklin", "player_one", false},
    {"Trevor", "player_two", false},
    {"MP Male", "mp_m_freemode_01", false},
    {"MP Female", "mp_f_freemode_01", false},
};

inline constexpr int BuiltInRowCount = sizeof BuiltInRows / sizeof BuiltInRows[0];
