#pragma once
// Counts written as the plugin's built-in rows plus or minus N, so that a scenario, a failing
// scenario's message or a test's expected line follows the table of built-in rows
// (src/catalogue/builtin_rows.h) instead of restating its size.
#include <string>

namespace sim {

// The text with each {builtin}, {builtin+N} or {builtin-N} in it made the number of built-in rows,
// plus or minus N. On a brace of another form, `error` names it and the text comes back as it is.
std::string ExpandCounts(const std::string& text, std::string& error);

}  // namespace sim
