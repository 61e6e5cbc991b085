#pragma once
#include "../runtime/invoke_native.h"

// Gives a freshly made ped a voice that fits its model; story characters keep their own.
void AssignAmbientVoice(PedHandle ped);
