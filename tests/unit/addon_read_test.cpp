#include "catalogue/addon_read.h"

#include <algorithm>
#include <cstdio>

#include "catalogue/addon_scan.h"
#include "test_support.h"

namespace {

struct TextModeCase {
    const char* what;
    std::string bytes;  // on the disk
    std::string text;   // what the C runtime's text-mode read gives
    long ctrlZ;         // offset of the 0x1A that ends the text, -1 for none
};

const std::vector<TextModeCase>& TextModeCases() {
    static const std::vector<TextModeCase> cases = {
        {"nothing", "", "", -1},
        {"CR LF becomes LF", "a\r\nb\r\n", "a\nb\n", -1},
        {"a lone CR stays", "a\rb", "a\rb", -1},
        {"CR CR LF: only the pair is one", "a\r\r\nb", "a\r\nb", -1},
        {"LF CR stays", "a\n\rb", "a\n\rb", -1},
        {"a CR as the file's last byte stays", "ab\r", "ab\r", -1},
        {"CR LF CR LF", "\r\n\r\n", "\n\n", -1},
        {"0x1A ends the text", "ab\x1A\r\ncd", "ab", 2},
        {"0x1A first", "\x1A" "ab", "", 0},
        {"a CR before 0x1A stays", "a\r\x1A\n", "a\r", 2},
        {"the offset counts the file's bytes", "a\r\nb\r\n\x1A<Name>x</Name><PropsName>", "a\nb\n", 6},
        {"the first 0x1A counts", "a\x1A" "b\x1A", "a", 1},
        {"other bytes as they are", std::string("\0\x1B\x19\x7F\x80\xFF\n", 7),
         std::string("\0\x1B\x19\x7F\x80\xFF\n", 7), -1},
    };
    return cases;
}

void ExpectEnd(const AddonReadEnd& end, const TextModeCase& c) {
    EXPECT_EQ(end.stoppedAtCtrlZ, c.ctrlZ >= 0);
    EXPECT_EQ(end.ctrlZOffset, static_cast<std::uint64_t>(c.ctrlZ >= 0 ? c.ctrlZ : 0));
    EXPECT_EQ(end.textBytes, c.text.size());
}

// Every read size from one byte up, over a source that gives whole reads or one byte at a time:
// a CR cut from its LF by any boundary is still decided by the byte after it.
TEST(TextModeReader, AppliesTheCRuntimesTextRulesWhateverTheReadSizes) {
    for (const TextModeCase& c : TextModeCases()) {
        for (std::size_t readSize = 1; readSize <= c.bytes.size() + 1; ++readSize) {
            for (std::size_t most : {readSize, std::size_t(1)}) {
                SCOPED_TRACE(std::string(c.what) + ", reads of " + std::to_string(readSize) +
                             ", the source's of at most " + std::to_string(most));
                Pieces pieces{&c.bytes, 0, most};
                TextModeReader reader{ReadPiece, &pieces, {}};
                std::string text;
                std::string block(readSize, '?');
                while (std::size_t got = ReadTextMode(&reader, &block[0], readSize)) {
                    ASSERT_LE(got, readSize);
                    text.append(block, 0, got);
                }
                EXPECT_EQ(text, c.text);
                ExpectEnd(reader.end, c);
                EXPECT_EQ(ReadTextMode(&reader, &block[0], readSize), 0u) << "the end stays the end";
            }
        }
    }
}

std::FILE* FileOf(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) return nullptr;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

TEST(TextModeReader, ReadsAFileWholeAndTellsHowItEnded) {
    for (const TextModeCase& c : TextModeCases()) {
        SCOPED_TRACE(c.what);
        std::FILE* file = FileOf(c.bytes);
        ASSERT_NE(file, nullptr);
        AddonReadEnd end;
        EXPECT_EQ(ReadAddonText(file, &end), c.text);
        ExpectEnd(end, c);
        std::fclose(file);
    }
}

// The names are those of the text that text mode gives: a record cut by a 0x1A is unclosed, and
// one whose tags a CR LF separates is not followed directly by <PropsName>.
TEST(ReadAddonNames, ReadsTheNamesOfTheTextThatTextModeGives) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> names;
        std::uint64_t textBytes;
    };
    const Case cases[] = {
        {"CR LF lines around a record", "<Item>\r\n<Name>\r\naddon_a\r\n</Name><PropsName>\r\n", {"addon_a"}, 41},
        {"CR LF between the tags", "<Name>a</Name>\r\n<PropsName><Name>b</Name><PropsName>", {"b"}, 51},
        {"a lone CR between the tags", "<Name>a</Name>\r<PropsName>", {}, 26},
        {"a CR inside the name", "<Name>a\rb</Name><PropsName>", {"a\rb"}, 27},
        {"a 0x1A inside a record", "<Name>a</Name><PropsName><Name>b\x1A</Name><PropsName>", {"a"}, 32},
        {"a 0x1A hides the records after it", "<Name>a</Name><PropsName>\x1A<Name>b</Name><PropsName>", {"a"}, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::FILE* file = FileOf(c.bytes);
        ASSERT_NE(file, nullptr);
        AddonReadEnd end;
        EXPECT_EQ(ReadAddonNames(file, &end), c.names);
        EXPECT_EQ(end.textBytes, c.textBytes);
        std::fclose(file);
    }
}

}  // namespace
