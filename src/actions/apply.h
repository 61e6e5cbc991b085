#pragma once
// What Enter does with a catalogue entry: patch, become the model, or toggle a companion.
#include <cstdint>

void ApplySkinEntry(std::int32_t index);
