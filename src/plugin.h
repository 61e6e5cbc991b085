#pragma once
// The top of the program: the library's entry and the script's loop.
#include "runtime/platform.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
void ScriptMain();
