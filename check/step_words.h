#pragma once
// The words of each step of "What to do" (judgement.h's Step), one paragraph each, from what the
// judging found; the cache's steps are worded with the cache (cache_words.cpp).
#include "judgement.h"
#include "words.h"

void WordStep(const Finding& finding, const CheckInput& input, const CheckJudgement& judged, Steps& steps);
