#pragma once
// What Enter does with a catalogue entry: patch, become the model, or toggle a companion.
#include <cstdint>

#include "../runtime/invoke_native.h"

constexpr int ModelLoadChecks = 151;

void ApplySkinEntry(std::int32_t index);
// Requests the model and waits frame by frame; the caller releases the model on every path.
bool AwaitModelLoad(ModelHash hash);
