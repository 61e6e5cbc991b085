#pragma once
// Every key of the menu in one table: which keys, what they do, the sound they play and their
// words in the key hint. The input step polls the rows in this order and the first one down acts,
// so the order is the keys' priority; the hint is made from the same rows.
#include <cstddef>

#include "../runtime/platform.h"

enum class MenuAction { Toggle, SelectPrevious, SelectNext, PagePrevious, PageNext, Apply, Close };

struct MenuKey {
    int key;
    int withKey;        // a second key held with the first (0: none); polled only once the first is down
    MenuAction action;
    const char* sound;  // null: none (the toggle's depends on the way it goes)
    const char* hint;   // its words in the key hint, or null
};

// Read even while the menu is closed, before the other rows and on a gate of its own.
inline constexpr MenuKey ToggleKey = {'G', 'S', MenuAction::Toggle, nullptr, "G+S Toggle"};

inline constexpr MenuKey MenuKeys[] = {
    {VK_UP, 0, MenuAction::SelectPrevious, "NAV_UP_DOWN", nullptr},
    {VK_NUMPAD8, 0, MenuAction::SelectPrevious, "NAV_UP_DOWN", nullptr},
    {VK_DOWN, 0, MenuAction::SelectNext, "NAV_UP_DOWN", nullptr},
    {VK_NUMPAD2, 0, MenuAction::SelectNext, "NAV_UP_DOWN", nullptr},
    {VK_PRIOR, 0, MenuAction::PagePrevious, nullptr, nullptr},
    {VK_NEXT, 0, MenuAction::PageNext, nullptr, nullptr},
    {VK_RETURN, 0, MenuAction::Apply, "SELECT", "Enter Apply"},
    {VK_NUMPAD5, 0, MenuAction::Apply, "SELECT", nullptr},
    {VK_BACK, 0, MenuAction::Close, "BACK", "Backspace Close"},
};

// Held when Apply acts, it asks for the selected model's companion instead of becoming the model.
inline constexpr int CompanionKey = VK_SHIFT;

// The key hint, put together once, at compile time: the toggle's words, then the rows' in order.
struct KeyHintText {
    char text[64];
};

constexpr KeyHintText MakeKeyHint() {
    KeyHintText hint{};
    std::size_t length = 0;
    auto append = [&](const char* words) {
        if (length > 0) {
            for (const char* s = "  |  "; *s != '\0'; ++s) hint.text[length++] = *s;
        }
        while (*words != '\0') hint.text[length++] = *words++;
    };
    append(ToggleKey.hint);
    for (const MenuKey& row : MenuKeys) {
        if (row.hint != nullptr) append(row.hint);
    }
    return hint;
}

inline constexpr KeyHintText KeyHint = MakeKeyHint();
