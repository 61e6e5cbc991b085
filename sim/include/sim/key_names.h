#pragma once
// The keys by name, once for the scenario host, the native tests and the scenario reference: the
// name a scenario presses a key by and the transcript tells it by, and how data/game/controls.tsv
// writes it in a control's default binding. Every key the menu reads has a row (a unit test holds
// this table to the menu's key table); scenarios press other letters and digits by themselves.
#include <windows.h>

namespace sim {

struct KeyName {
    const char* name;           // as scenarios and the transcript write it
    int code;                   // the virtual-key code
    bool menuTable;             // a key of the menu's table, which an open menu polls after the chord
    const char* inControls[2];  // as controls.tsv writes it (some keys two ways); null: no more
};

// The chord's keys, the companion key, then the menu's table in its order.
inline constexpr KeyName KeyNames[] = {
    {"G", 'G', false, {"G", nullptr}},
    {"S", 'S', false, {"S", nullptr}},
    {"Shift", VK_SHIFT, false, {"LEFT SHIFT", nullptr}},
    {"Up", VK_UP, true, {"ARROW UP", nullptr}},
    {"Numpad8", VK_NUMPAD8, true, {"NUMPAD 8", nullptr}},
    {"Down", VK_DOWN, true, {"ARROW DOWN", nullptr}},
    {"Numpad2", VK_NUMPAD2, true, {"NUMPAD 2", nullptr}},
    {"PageUp", VK_PRIOR, true, {"PAGEUP", "PAGE UP"}},
    {"PageDown", VK_NEXT, true, {"PAGEDOWN", "PAGE DOWN"}},
    {"Enter", VK_RETURN, true, {"ENTER", nullptr}},
    {"Numpad5", VK_NUMPAD5, true, {"NUMPAD 5", nullptr}},
    {"Backspace", VK_BACK, true, {"BACKSPACE", nullptr}},
};

// The row of a key; null for a key without one.
inline const KeyName* KeyNamed(int code) {
    for (const KeyName& key : KeyNames) {
        if (key.code == code) return &key;
    }
    return nullptr;
}

}  // namespace sim
