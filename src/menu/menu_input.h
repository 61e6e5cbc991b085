#pragma once
// The menu's keys and what each key does, polled once per frame.
#include "menu_state.h"

void HandleMenuInput();

// Whether the player asks for a companion: the companion key, read when the apply needs to know.
bool CompanionAsked();
