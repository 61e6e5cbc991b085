#include "runtime/wide_text.h"

#include <gtest/gtest.h>

namespace {

// Text that both forms can hold comes back unchanged either way.
TEST(WideText, ConvertsEveryLengthOfSequenceBothWays) {
    struct Case {
        const char* utf8;
        WidePath wide;
    };
    const Case cases[] = {
        {"", u""},
        {"C:\\Games\\GTA V\\ap_m.xml", u"C:\\Games\\GTA V\\ap_m.xml"},
        {"\x7F", u"\x007F"},
        {"\xC2\x80 Andr\xC3\xA9", u"\x0080 Andr\x00E9"},                          // two bytes
        {"\xDF\xBF", u"\x07FF"},                                                  // the last of two bytes
        {"\xE0\xA0\x80 \xD0\x94\xD0\xBE\xD0\xBA", u"\x0800 \x0414\x043E\x043A"},  // three bytes, Cyrillic
        {"\xE3\x83\x89\xEF\xBF\xBF", u"\x30C9\xFFFF"},                            // the last of three bytes
        {"\xF0\x9F\x98\x80!", u"\xD83D\xDE00!"},                                  // a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},                                    // the last character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8FromWide(c.wide), c.utf8);
        EXPECT_EQ(WideFromUtf8(c.utf8), c.wide);
    }
}

// A path is never refused: what does not convert becomes something rather than nothing.
TEST(WideText, TakesWhatDoesNotConvertAsItStands) {
    const struct {
        WidePath wide;
        const char* utf8;
    } fromWide[] = {
        {u"a\xD83D", "a\xED\xA0\xBD"},                  // a high surrogate at the end
        {u"\xD83D" u"a", "\xED\xA0\xBD" "a"},           // ... or before no low one
        {u"\xD83D\xE000", "\xED\xA0\xBD\xEE\x80\x80"},  // ... even just past the low ones
        {u"\xDE00\xD83D", "\xED\xB8\x80\xED\xA0\xBD"},  // a pair the wrong way round
    };
    for (const auto& c : fromWide) EXPECT_EQ(Utf8FromWide(c.wide), c.utf8) << c.utf8;

    const struct {
        const char* utf8;
        WidePath wide;
    } fromUtf8[] = {
        {"\x80" "a\xBF", u"\x0080" "a\x00BF"},  // a byte that cannot begin a sequence stands for itself
        {"a\xC3", u"a\x0003"},                  // a sequence cut off by the end keeps its lead's bits
        {"\xE2\x82", u"\x0082"},
        {"\xC3" "A", u"\x00C1"},                // the byte after a lead is taken for its low six bits
        {"\xED\xA0\xBD", u"\xD83D"},            // the bytes of a lone surrogate give it back
    };
    for (const auto& c : fromUtf8) EXPECT_EQ(WideFromUtf8(c.utf8), c.wide) << c.utf8;
}

}  // namespace
