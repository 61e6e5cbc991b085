// Counts written as the built-in rows plus N, as scenarios, their messages and tests write them.
#include "sim/builtin_counts.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/builtin_rows.h"

namespace {

// Turns an offset into the number a scenario means by it: were BuiltInRowCount 8, N(12) gives
// "20", N(0) gives "8" and N(-1) gives "7".
std::string N(int more) { return std::to_string(BuiltInRowCount + more); }

TEST(BuiltInCounts, EachFormBecomesTheCountAndAnyOtherIsNamed) {
    struct Case {
        std::string text;
        std::string expanded;
        std::string error;  // empty: none
    };
    // Each form is replaced wherever it stands, even inside other braces. Braces not opening with
    // builtin stay as written. A builtin brace of any other shape, or one left unclosed, stays in
    // the text as it was and sets the error.
    const Case cases[] = {
        {"no count here", "no count here", ""},
        {"Skin menu: ~g~{builtin} ~s~skins/patches", "Skin menu: ~g~" + N(0) + " ~s~skins/patches", ""},
        {"items {builtin+12}", "items " + N(12), ""},
        {"{builtin-1} rows", N(-1) + " rows", ""},
        {"{builtin+2} rows, {builtin} built in", N(2) + " rows, " + N(0) + " built in", ""},
        {"row_{{builtin+1}..38}", "row_{" + N(1) + "..38}", ""},
        {"{01..30} and {x}", "{01..30} and {x}", ""},
        {"{builtin+one}", "{builtin+one}", "\"{builtin+one}\" is none of {builtin}, {builtin+N}, {builtin-N}"},
        {"{builtin+}", "{builtin+}", "\"{builtin+}\" is none of {builtin}, {builtin+N}, {builtin-N}"},
        {"{builtin*2}", "{builtin*2}", "\"{builtin*2}\" is none of {builtin}, {builtin+N}, {builtin-N}"},
        {"{builtins}", "{builtins}", "\"{builtins}\" is none of {builtin}, {builtin+N}, {builtin-N}"},
        {"{builtin+1 rows", "{builtin+1 rows", "{builtin is not closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, so an empty error after the call shows that ExpandCounts reported
        // nothing.
        std::string error;
        EXPECT_EQ(sim::ExpandCounts(c.text, error), c.expanded);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
