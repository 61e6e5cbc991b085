#pragma once
// The keyboard, read at the moment of the call.
#include "platform.h"

inline bool IsKeyDown(int virtualKey) { return GetAsyncKeyState(virtualKey) < 0; }
