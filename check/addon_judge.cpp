// What the plugin makes of each record of a list: the scan's own step, then the game's name hash
// against the rows before it, as the catalogue's duplicate test sees them.
#include <cctype>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "addon_report.h"
#include "catalogue/addon_scan.h"
#include "catalogue/builtin_rows.h"
#include "catalogue/cache_lines.h"
#include "catalogue/text_bytes.h"
#include "report_text.h"

std::uint32_t ModelNameHash(const std::string& name) {
    std::uint32_t h = 0;
    // The game is handed a C string: it hashes up to the first NUL.
    for (unsigned char c : name) {
        if (c == '\0') break;
        h += static_cast<std::uint32_t>(std::tolower(c));
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

namespace {

const char NameOpen[] = "<Name>";
const char NameClose[] = "</Name>";
const char PropsOpen[] = "<PropsName>";

// The model rows of the menu so far, to find repeats by the game's hash.
struct Row {
    std::uint32_t hash;
    std::string name;
    std::string shownAs;
};

// Names the game takes for one: the same up to a NUL, letter case aside.
bool SameForTheGame(const std::string& a, const std::string& b) {
    const std::size_t endA = std::min(a.find('\0'), a.size());
    const std::size_t endB = std::min(b.find('\0'), b.size());
    if (endA != endB) return false;
    for (std::size_t i = 0; i < endA; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// The rows so far, by hash: a list of many thousand records is judged at once.
struct Rows {
    std::vector<Row> rows;
    std::unordered_map<std::uint32_t, std::size_t> byHash;
    void Add(Row row) {
        byHash.emplace(row.hash, rows.size());
        rows.push_back(std::move(row));
    }
};

Rows BuiltInModelRows() {
    Rows rows;
    for (const BuiltInRow& row : BuiltInRows) {
        if (!row.isPatch) {
            rows.Add({ModelNameHash(row.modelName), row.modelName, std::string("the built-in row \"") + row.displayName + "\""});
        }
    }
    return rows;
}

// A name that reaches the catalogue's duplicate test: a new row or a repeat.
void JudgeName(Rows& rows, const char* noun, JudgedRecord& record) {
    const std::uint32_t hash = ModelNameHash(record.name);
    const auto found = rows.byHash.find(hash);
    if (found != rows.byHash.end()) {
        const Row& row = rows.rows[found->second];
        record.verdict = SameForTheGame(row.name, record.name) ? Verdict::InMenuAlready : Verdict::CannotTellApart;
        record.earlier = row.shownAs;
        return;
    }
    record.verdict = Verdict::Listed;
    rows.Add({hash, record.name, std::string(noun) + " " + std::to_string(record.number) + ", " + QuotedName(record.name)});
}

std::size_t Occurrences(const std::string& text, const char* what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// The bytes that begin at `from`, up to the next tag or a few dozen bytes, trimmed.
std::string Preview(const std::string& text, std::size_t from) {
    std::size_t end = std::min(text.find('<', from), text.size());
    end = std::min(end, from + 40);
    return std::string(TrimSpaces(std::string_view(text).substr(from, end - from)));
}

void JudgeNotFollowed(const std::string& text, std::size_t tagOffset, JudgedRecord& record) {
    const std::size_t close = text.find(NameClose, tagOffset + sizeof NameOpen - 1);
    const std::size_t after = close + sizeof NameClose - 1;
    std::size_t next = after;
    while (next < text.size() && IsSpaceByte(text[next])) ++next;
    if (next > after && text.compare(next, sizeof PropsOpen - 1, PropsOpen) == 0) {
        record.verdict = Verdict::Gap;
        return;
    }
    record.verdict = Verdict::OtherTag;
    // The tag that follows, or the first bytes of whatever does.
    const std::size_t tagEnd = text.find('>', after);
    record.follows = text.substr(after, tagEnd != std::string::npos && tagEnd - after < 40 ? tagEnd + 1 - after : 20);
}

void JudgeDamaged(JudgedRecord& record) {
    record.verdict = Verdict::Damaged;
    record.swallowed = Occurrences(record.name, NameOpen);
    const std::size_t inner = record.name.find(NameOpen);
    if (inner != std::string::npos) record.firstSwallowed = Preview(record.name, inner + sizeof NameOpen - 1);
}

void CountVerdict(Judgement& judgement, const JudgedRecord& record) {
    if (record.verdict == Verdict::Listed) {
        ++judgement.listed;
    } else {
        ++judgement.leftOut;
    }
    judgement.records.push_back(record);
}

}  // namespace

Judgement JudgeList(const std::string& text) {
    Judgement judgement;
    Rows rows = BuiltInModelRows();
    const std::vector<AddonRecord> records = ScanAddonRecords(text);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const AddonRecord& scanned = records[i];
        JudgedRecord record;
        record.number = i + 1;
        record.name = scanned.name;
        switch (scanned.kind) {
            case AddonRecordKind::Named:
                record.reachesGame = true;
                // No model is called so; the game turns it down.
                if (record.name.find_first_of("<>") != std::string::npos) {
                    JudgeDamaged(record);
                } else {
                    JudgeName(rows, "record", record);
                }
                break;
            case AddonRecordKind::NotFollowedByProps:
                JudgeNotFollowed(text, scanned.tagOffset, record);
                break;
            case AddonRecordKind::EmptyName:
                record.verdict = Verdict::Empty;
                break;
            case AddonRecordKind::Unclosed:
                record.verdict = Verdict::Unclosed;
                record.name = Preview(text, scanned.tagOffset + sizeof NameOpen - 1);
                record.unreadBytes = text.size() - scanned.tagOffset;
                break;
        }
        CountVerdict(judgement, record);
    }
    return judgement;
}

Judgement JudgeCache(const std::string& content) {
    Judgement judgement;
    Rows rows = BuiltInModelRows();
    const std::vector<std::string> names = ParseCacheLines(content);
    for (std::size_t i = 0; i < names.size(); ++i) {
        JudgedRecord record;
        record.number = i + 1;
        record.name = names[i];
        record.reachesGame = true;
        JudgeName(rows, "name", record);
        CountVerdict(judgement, record);
    }
    return judgement;
}
