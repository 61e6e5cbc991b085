/*
 * Reads a line-per-item, tab-separated draw list into a DrawList. Each line's first field names
 * its kind, and the kind fixes how many fields the line must have. SplitFields cuts the line, and
 * LineParser converts each field through strict number and flag parsers. UnescapeText restores
 * tabs, newlines and backslashes in text and feed lines. The first bad line stops parsing with a
 * message giving its line number and what was wrong.
 */
#include "draw_list.h"

#include <cerrno>
#include <cstdlib>

namespace render {

std::string UnescapeText(const std::string& field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c == '\\' && i + 1 < field.size()) {
            char next = field[i + 1];
            if (next == 't' || next == 'n' || next == '\\') {
                text += next == 't' ? '\t' : next == 'n' ? '\n' : '\\';
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

namespace {

// Splits off `count` tab-separated fields; the last one takes the rest of the line, tabs and all.
std::vector<std::string> SplitFields(const std::string& line, std::size_t count) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Stops at count - 1 fields so the last one takes whatever remains. A line with too few tabs
    // gives fewer fields, which ParseDrawList reports. Extra tabs on a numeric line land in the
    // last field and fail its number check instead: "frame\t1\t2" gives the field "1\t2", which is
    // not an integer.
    while (fields.size() + 1 < count) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos) break;
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

bool ParseFloat(const std::string& field, float& value) {
    if (field.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // The whole field must be consumed, so any trailing text leaves end short. A value out of
    // float range sets errno to ERANGE. strtof still skips leading white space and accepts forms
    // such as "inf".
    value = std::strtof(field.c_str(), &end);
    return errno == 0 && end == field.c_str() + field.size();
}

bool ParseInt(const std::string& field, int& value) {
    if (field.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(field.c_str(), &end, 10);
    if (errno != 0 || end != field.c_str() + field.size()) return false;
    // long may be wider than int, so the value is checked against the 32-bit range before the
    // cast; "2147483648" is refused here.
    if (parsed < -2147483647L - 1 || parsed > 2147483647L) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ParseFlag(const std::string& field, bool& value) {
    // Only the exact strings "0" and "1" count; "01", " 1" and "true" do not.
    if (field != "0" && field != "1") return false;
    value = field == "1";
    return true;
}

// Each check returns true or, through Fail, sets problem and returns false. A chain of checks
// joined by && therefore stops at the first bad field, and problem names it. fields is held by
// reference, so the vector must outlive the parser.
struct LineParser {
    const std::vector<std::string>& fields;
    std::string problem;

    bool Float(std::size_t i, const char* name, float& v) { return ParseFloat(fields[i], v) || Fail(i, name, "a number"); }
    bool Int(std::size_t i, const char* name, int& v) { return ParseInt(fields[i], v) || Fail(i, name, "an integer"); }
    bool Flag(std::size_t i, const char* name, bool& v) { return ParseFlag(fields[i], v) || Fail(i, name, "0 or 1"); }
    bool Fail(std::size_t i, const char* name, const char* expected) {
        problem = std::string(name) + " \"" + fields[i] + "\" is not " + expected;
        return false;
    }
};

}  // namespace

bool ParseDrawList(std::istream& in, DrawList& out, std::string& error) {
    // A failure returns at once, so out keeps whatever the lines before the bad one had set.
    out = DrawList{};
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted too, so the number in an error is the line's place in the input.
        ++lineNumber;
        // A host writing in Windows text mode ends its lines with CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;

        // A line with no tab is all kind. The counts include the kind field itself, which is why
        // the message uses expected - 1: "screen\t1920" gives "screen needs 2 fields, found 1".
        const std::string kind = line.substr(0, line.find('\t'));
        std::size_t expected = kind == "frame"    ? 2
                               : kind == "screen" ? 3
                               : kind == "rect"   ? 10
                               : kind == "text"   ? 16
                               : kind == "feed"   ? 2
                               : kind == "game"   ? 2
                                                  : 0;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        if (expected == 0) return fail("unknown item \"" + kind + "\"");
        const std::vector<std::string> fields = SplitFields(line, expected);
        if (fields.size() != expected) {
            return fail(kind + " needs " + std::to_string(expected - 1) + " fields, found " +
                        std::to_string(fields.size() - 1));
        }

        LineParser p{fields, {}};
        // frame, screen and game each hold one value, so a later line overwrites an earlier one.
        // feed, rect and text lines append in file order.
        if (kind == "frame") {
            if (!p.Int(1, "frame number", out.frame)) return fail(p.problem);
        } else if (kind == "screen") {
            if (!(p.Int(1, "screen width", out.screen.width) && p.Int(2, "screen height", out.screen.height))) {
                return fail(p.problem);
            }
            // Cairo's pictures are at most 32,767 pixels each way.
            if (out.screen.width < 1 || out.screen.height < 1 || out.screen.width > 32767 || out.screen.height > 32767) {
                return fail("a screen of " + fields[1] + " x " + fields[2] + " pixels cannot be drawn");
            }
        } else if (kind == "feed") {
            out.feed.push_back(UnescapeText(fields[1]));
        } else if (kind == "game") {
            if (fields[1] != "wasted" && fields[1] != "busted") {
                return fail("the game's screen \"" + fields[1] + "\" is not wasted or busted");
            }
            out.gameScreen = fields[1];
        } else if (kind == "rect") {
            DrawItem item;
            item.kind = DrawItem::Rect;
            if (!(p.Float(1, "x", item.x) && p.Float(2, "y", item.y) && p.Float(3, "width", item.width) &&
                  p.Float(4, "height", item.height) && p.Int(5, "red", item.colour.r) &&
                  p.Int(6, "green", item.colour.g) && p.Int(7, "blue", item.colour.b) &&
                  p.Int(8, "alpha", item.colour.a) && p.Int(9, "stereo flag", item.stereo))) {
                return fail(p.problem);
            }
            out.items.push_back(item);
        } else {
            // Only text lines reach here, because any other kind already failed with an expected
            // count of 0.
            DrawItem item;
            item.kind = DrawItem::Text;
            if (!(p.Float(1, "x", item.x) && p.Float(2, "y", item.y) && p.Float(3, "scaleX", item.scaleX) &&
                  p.Float(4, "scaleY", item.scaleY) && p.Int(5, "font", item.font) &&
                  p.Int(6, "red", item.colour.r) && p.Int(7, "green", item.colour.g) &&
                  p.Int(8, "blue", item.colour.b) && p.Int(9, "alpha", item.colour.a) &&
                  p.Flag(10, "centred flag", item.centred) && p.Flag(11, "shadow flag", item.shadow) &&
                  p.Int(12, "stereo flag", item.stereo) && p.Float(13, "wrap start", item.wrapStart) &&
                  p.Float(14, "wrap end", item.wrapEnd))) {
                return fail(p.problem);
            }
            // The text is the sixteenth and last field, so it keeps any raw tabs of its own.
            item.text = UnescapeText(fields[15]);
            out.items.push_back(item);
        }
    }
    return true;
}

}  // namespace render
