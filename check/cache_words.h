#pragma once
// The words for the plugin's cache: what becomes of it at the next start, why the plugin cannot
// replace or make it, and the steps about it, from what the judging found.
#include <string>

#include "judgement.h"
#include "words.h"

// What becomes of a cache that holds names, when it is worth a word on the menu's line: "; the
// plugin keeps no cache (see below)", or nothing.
std::string CacheClause(const CheckPlan& next);

// The steps about the cache: CacheStale, CacheNoneKept, CacheEmptied, CacheFeedsMenu,
// CacheUnopenable, CacheDropsNames, EnhancedLock.
void CacheStep(Step step, const CheckInput& input, const CheckJudgement& judged, Steps& steps);

// The report's section on the cache.
void CacheSection(const CheckInput& input, const CheckJudgement& judged, std::string& out);
