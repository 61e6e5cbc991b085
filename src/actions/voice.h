#pragma once
#include "../runtime/game_types.h"

// Gives a freshly made ped a voice that fits its model; story characters keep their own.
void AssignAmbientVoice(PedHandle ped);
