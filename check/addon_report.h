#pragma once
// The add-on check's report: what the plugin will make of the player's add-on list and cache at
// its next start, the answer first, in words a player reads. It only words what was gathered
// (check_input.h) and judged (judgement.h): it decides nothing.
#include <string>

#include "check_input.h"
#include "judgement.h"

std::string AddonReport(const CheckInput& input, const CheckJudgement& judged);
