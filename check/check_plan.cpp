/*
 * Plans the plugin's next start for the check. It stands in for the game with its own name hash
 * and refusals, runs the catalogue's plan over the list and cache the check gathered, and turns
 * each list record and cache name into a JudgedRecord the report can print. PlanNextStart first
 * gives every row the plan made its origin (built-in row, record or cache name), then describes
 * each non-built-in candidate against those origins, so a Repeat can name the row it repeats.
 * Record and name numbers count from 1 throughout.
 */
#include "check_plan.h"

#include <algorithm>
#include <cctype>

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
        // Each byte is lowercased before it is mixed in, so names that differ only in case hash
        // alike; an empty name leaves h at 0, and the three closing steps keep it 0.
        h += static_cast<std::uint32_t>(std::tolower(c));
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

std::size_t EntityIn(const std::string& name) {
    // An entity is '&', an optional '#', at least one letter or digit, then ';': "a&amp;b" gives
    // 1, while "&;", "&#;" and an '&' whose letters run to the end give nothing, and the search
    // goes on from the next '&'.
    for (std::size_t at = name.find('&'); at != std::string::npos; at = name.find('&', at + 1)) {
        std::size_t end = at + 1;
        if (end < name.size() && name[end] == '#') ++end;
        const std::size_t first = end;
        while (end < name.size() && std::isalnum(static_cast<unsigned char>(name[end]))) ++end;
        if (end > first && end < name.size() && name[end] == ';') return at;
    }
    return std::string::npos;
}

namespace {

ModelHash HashOf(void*, const std::string& name) { return ModelNameHash(name); }

// The game is handed a C string: it sees the name up to the first NUL.
Verdict Answer(void*, const std::string& name, ModelHash) {
    // The hash is never consulted: every visible name is taken as a model, and the order of the
    // tests settles a name with both faults, so "<&amp;" is Damaged, not Entity.
    const std::string seen = name.c_str();
    if (seen.empty()) return Verdict::NoName;
    if (seen.find_first_of("<>") != std::string::npos) return Verdict::Damaged;
    if (EntityIn(seen) != std::string::npos) return Verdict::Entity;
    return Verdict::Row;
}

const ModelOracle Models{HashOf, Answer, nullptr};

// Names the game takes for one: the same up to a NUL, letter case aside.
bool SameForTheGame(const std::string& a, const std::string& b) {
    // With no NUL, find gives npos and min falls back to the whole length; "Ab\0x" and "aB" are
    // then the same name.
    const std::size_t endA = std::min(a.find('\0'), a.size());
    const std::size_t endB = std::min(b.find('\0'), b.size());
    if (endA != endB) return false;
    for (std::size_t i = 0; i < endA; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// A row of the menu as the report names it: the model it shows, and where it came from.
struct RowOrigin {
    std::string model;
    std::string shownAs;
};

std::size_t Occurrences(const std::string& text, const char* what) {
    std::size_t count = 0;
    // The search restarts one byte past each hit, so overlapping matches count too.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// The bytes that begin at `from`, up to the next tag or a few dozen bytes, trimmed.
std::string Preview(const std::string& text, std::size_t from) {
    // The end is the nearest of the next '<', 40 bytes on, and the text's end; trimming may leave
    // nothing.
    std::size_t end = std::min(text.find('<', from), text.size());
    end = std::min(end, from + 40);
    return std::string(TrimSpaces(std::string_view(text).substr(from, end - from)));
}

// What follows a record's </Name>: the tag there, or the first bytes of whatever is.
std::string Following(const std::string& text, std::size_t tagOffset) {
    const std::size_t close = text.find(AddonNameClose, tagOffset + sizeof AddonNameOpen - 1);
    const std::size_t after = close + sizeof AddonNameClose - 1;
    const std::size_t tagEnd = text.find('>', after);
    // A '>' within 40 bytes of </Name> ends the piece just after it; otherwise the first 20 bytes
    // are taken, or fewer where the text ends.
    return text.substr(after, tagEnd != std::string::npos && tagEnd - after < 40 ? tagEnd + 1 - after : 20);
}

// What the report shows of a record's verdict, besides its name.
void Describe(const std::string& text, std::size_t tagOffset, const std::vector<RowOrigin>& rows,
              const Candidate& candidate, JudgedRecord& record) {
    record.verdict = candidate.verdict;
    switch (candidate.verdict) {
        case Verdict::Repeat:
            record.earlier = rows[candidate.row].shownAs;
            // The plan's Repeat means the same hash; when the names differ even with case and
            // anything after a NUL set aside, it is a collision of hashes, not the same model
            // twice.
            if (!SameForTheGame(rows[candidate.row].model, record.name)) record.verdict = Verdict::SameHash;
            break;
        case Verdict::Entity: {
            const std::string seen = record.name.c_str();
            const std::size_t entity = EntityIn(seen);
            // The entity runs from its '&' through the first ';' after it, which EntityIn has
            // already found.
            record.entity = seen.substr(entity, seen.find(';', entity) + 1 - entity);
            break;
        }
        case Verdict::Damaged:
        case Verdict::NoName: {
            // A name holding <Name> ran on over the records after it; the count and the first
            // one's opening bytes let the report say which.
            record.swallowed = Occurrences(record.name, AddonNameOpen);
            const std::size_t inner = record.name.find(AddonNameOpen);
            if (inner != std::string::npos) record.firstSwallowed = Preview(record.name, inner + sizeof AddonNameOpen - 1);
            break;
        }
        case Verdict::OtherTag:
            record.follows = Following(text, tagOffset);
            break;
        case Verdict::Unclosed:
            // An unclosed record has no name of its own: the report shows the bytes after its
            // <Name>, and counts the bytes from that tag to the text's end.
            record.name = Preview(text, tagOffset + sizeof AddonNameOpen - 1);
            record.unreadBytes = text.size() - tagOffset;
            break;
        default:
            break;
    }
}

void Count(Judgement& judgement, JudgedRecord record) {
    // Every verdict but Row counts as left out.
    ++judgement.counts[static_cast<std::size_t>(record.verdict)];
    if (record.verdict == Verdict::Row) {
        ++judgement.listed;
    } else {
        ++judgement.leftOut;
    }
    judgement.records.push_back(std::move(record));
}

}  // namespace

const ModelOracle& CheckModels() { return Models; }

CheckPlan PlanNextStart(const GameInput& game, const ListText* list) {
    CheckPlan next;
    CatalogueSources sources;
    if (list != nullptr && list->opened) {
        sources.listOpened = true;
        sources.records = ScanAddonRecords(list->text);
    }
    if (!game.folder.empty()) {
        sources.cache = game.cache.access;
        sources.cacheBytes = game.cache.bytes;
        // Names come only from a cache that opened; one that did not still gives the plan its
        // access and bytes.
        if (game.cache.opened) next.cacheNames = ParseCacheLines(game.cache.content);
        sources.cacheNames = next.cacheNames;
    }
    next.plan = PlanCatalogue(sources, CheckModels(), next.rows);
    const std::vector<std::string> namesRead = CacheNamesAfter(next.plan, next.cacheNames);

    // Indexed by the plan's row; only Row and Patch candidates make rows, so only they fill it,
    // and this pass is complete before any Repeat reads it.
    std::vector<RowOrigin> rows(next.rows.size());
    for (const Candidate& candidate : next.plan.candidates) {
        if (candidate.verdict != Verdict::Row && candidate.verdict != Verdict::Patch) continue;
        RowOrigin& origin = rows[candidate.row];
        switch (candidate.source) {
            case CandidateSource::BuiltIn: {
                // Built-in and list numbers count from 1, hence the - 1.
                const BuiltInRow& builtIn = BuiltInRows[candidate.number - 1];
                origin = {builtIn.modelName, "the built-in row " + Unbroken(QuotedName(builtIn.displayName))};
                break;
            }
            case CandidateSource::List: {
                const std::string& name = sources.records[candidate.number - 1].name;
                origin = {name, "record " + std::to_string(candidate.number) + ", " + Unbroken(QuotedName(name))};
                break;
            }
            case CandidateSource::Cache: {
                const std::string& name = namesRead[candidate.number - 1];
                origin = {name, "name " + std::to_string(candidate.number) + ", " + Unbroken(QuotedName(name))};
                break;
            }
        }
    }

    for (const Candidate& candidate : next.plan.candidates) {
        // Built-in rows have no record or name to judge; they serve only as the earlier row of a
        // Repeat.
        if (candidate.source == CandidateSource::BuiltIn) continue;
        JudgedRecord record;
        record.number = candidate.number;
        record.reachesGame = !NotARecord(candidate.verdict);
        if (candidate.source == CandidateSource::Cache) {
            record.name = namesRead[candidate.number - 1];
            // A cache name has no surrounding text, so Describe gets an empty one at offset 0.
            Describe(std::string(), 0, rows, candidate, record);
            Count(next.cache, std::move(record));
            continue;
        }
        const AddonRecord& scanned = sources.records[candidate.number - 1];
        record.name = scanned.name;
        // list is not null here: list candidates come only from scanned records, and records are
        // scanned only when list was given and opened.
        Describe(list->text, scanned.tagOffset, rows, candidate, record);
        // The scan found no </Name> because the plugin's reading ended at a 0x1A byte.
        if (record.verdict == Verdict::Unclosed && list->stoppedAtCtrlZ) record.verdict = Verdict::CutAtCtrlZ;
        Count(next.list, std::move(record));
    }
    return next;
}
