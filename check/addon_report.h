#pragma once
// The add-on check's report: what the plugin will make of the player's add-on list and cache at
// its next start, the answer first, in words a player reads. Pure: everything it needs has been
// gathered already, and the plan is the plugin's own.
#include <string>

#include "check_input.h"

std::string AddonReport(const CheckInput& input);
