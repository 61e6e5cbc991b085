#pragma once
// What Enter does with a catalogue entry: patch, become the model, or toggle a companion.
#include <cstdint>

// Asked, for a model row only, whether the player wants the model's companion instead of becoming
// it; the menu owns the keys, so the apply reads none itself.
typedef bool (*CompanionQuery)();

void ApplySkinEntry(std::int32_t index, CompanionQuery companionAsked);
