#pragma once
// The keyboard, read at the moment of the call.
#include "platform.h"

// GetAsyncKeyState reads the keyboard of the whole desktop, so keys typed into another program
// would drive the menu; a key counts only while the window in front is the game's.
inline bool GameWindowInFront() {
    HWND front = GetForegroundWindow();
    DWORD process = 0;
    return front != nullptr && GetWindowThreadProcessId(front, &process) != 0 && process == GetCurrentProcessId();
}

// The window is asked about only once the key is down: an idle frame makes no call but the poll.
inline bool IsKeyDown(int virtualKey) { return GetAsyncKeyState(virtualKey) < 0 && GameWindowInFront(); }
