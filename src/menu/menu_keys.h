#pragma once
// Every key of the menu in one table: which keys, what they do, the sound they play, their words
// in the key hint and the game's own controls on them. The input step polls the rows in this order
// and the first one down acts, so the order is the keys' priority; the hint is made from the same
// rows.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "../runtime/platform.h"

enum class MenuAction { Toggle, SelectPrevious, SelectNext, PagePrevious, PageNext, Apply, Close };

// The game's controls whose default keyboard binding is a key (data/game/controls.tsv, the
// replay editor's left out): the game reads that key too, so while the menu is open they are held
// back, or Up would also bring out the phone.
struct GameControls {
    std::int32_t ids[5];
    std::size_t count;
    constexpr GameControls() : ids{}, count(0) {}
    constexpr GameControls(std::initializer_list<std::int32_t> list) : ids{}, count(0) {
        for (std::int32_t id : list) ids[count++] = id;
    }
    constexpr const std::int32_t* begin() const { return ids; }
    constexpr const std::int32_t* end() const { return ids + count; }
};

struct MenuKey {
    int key;
    int withKey;        // a second key held with the first (0: none); polled only once the first is down
    MenuAction action;
    const char* sound;  // null: none (the toggle's depends on the way it goes)
    const char* hint;   // its words in the key hint, or null
    GameControls controls;  // the first key's; the second's are left to the game
};

// Read even while the menu is closed, before the other rows and on a gate of its own. G is also the
// game's detonator; S, moving back, stays the game's, so the player walks with the menu open.
inline constexpr MenuKey ToggleKey = {'G', 'S', MenuAction::Toggle, nullptr, "G+S Toggle", {47, 58, 113, 183}};

inline constexpr MenuKey MenuKeys[] = {
    {VK_UP, 0, MenuAction::SelectPrevious, "NAV_UP_DOWN", nullptr, {27, 172, 188}},
    {VK_NUMPAD8, 0, MenuAction::SelectPrevious, "NAV_UP_DOWN", nullptr, {111, 127}},
    {VK_DOWN, 0, MenuAction::SelectNext, "NAV_UP_DOWN", nullptr, {173, 187}},
    {VK_NUMPAD2, 0, MenuAction::SelectNext, "NAV_UP_DOWN", nullptr, {}},
    {VK_PRIOR, 0, MenuAction::PagePrevious, nullptr, nullptr, {10, 208}},
    {VK_NEXT, 0, MenuAction::PageNext, nullptr, nullptr, {11, 207}},
    {VK_RETURN, 0, MenuAction::Apply, "SELECT", "Enter Apply", {18, 176, 191, 201, 215}},
    {VK_NUMPAD5, 0, MenuAction::Apply, "SELECT", nullptr, {110, 112, 126, 128}},
    {VK_BACK, 0, MenuAction::Close, "BACK", "Backspace Close", {177, 194, 202}},
};

// Held when Apply acts, it asks for the selected model's companion instead of becoming the model.
// Shift is also the game's sprint, left to the game.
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
