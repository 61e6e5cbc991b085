/*
 * Declares the library's entry and the script's loop, as plugin.h does.
 */
#pragma once
#include "platform.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
void ScriptMain();
