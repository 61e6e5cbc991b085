#include "addon_report.h"

#include <cctype>
#include <cstdio>

#include "catalogue/addon_scan.h"
#include "catalogue/builtin_rows.h"
#include "catalogue/cache_lines.h"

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

// A model row of the menu as the check foresees it, to find repeats by the game's hash.
struct ForeseenRow {
    std::uint32_t hash;
    std::string shownAs;
};

// Model names are bytes from another mod's file: control bytes are shown, not sent to the console.
std::string Quoted(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Count(std::size_t n, const char* one, const char* many) {
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits + " " + (n == 1 ? one : many);
}

std::vector<ForeseenRow> BuiltInModelRows() {
    std::vector<ForeseenRow> rows;
    for (const BuiltInRow& row : BuiltInRows) {
        if (!row.isPatch) rows.push_back({ModelNameHash(row.modelName), std::string("the built-in row \"") + row.displayName + "\""});
    }
    return rows;
}

const ForeseenRow* FindRow(const std::vector<ForeseenRow>& rows, std::uint32_t hash) {
    for (const ForeseenRow& row : rows) {
        if (row.hash == hash) return &row;
    }
    return nullptr;
}

// One name that reaches the catalogue's duplicate test: either a new row or a repeat.
std::string JudgeName(std::vector<ForeseenRow>& rows, const std::string& name, std::size_t& added) {
    const ForeseenRow* earlier = FindRow(rows, ModelNameHash(name));
    if (earlier != nullptr) return "left out: the same model as " + earlier->shownAs;
    rows.push_back({ModelNameHash(name), Quoted(name) + " above"});
    ++added;
    return "taken (if the game has this model)";
}

void ReportPlaces(const CheckInput& input, std::string& out) {
    out += input.listNamed ? "The add-on list you named, instead of the places where the plugin looks:\n"
                           : "Where the plugin looks for its add-on list (ap_m.xml), in its order:\n";
    int number = 0;
    for (const ListPlace& place : input.places) {
        out += "  " + std::to_string(++number) + ". " + place.what + "\n";
        if (place.path.empty()) {
            out += "     no place to look: " + place.whyNoPath + "\n";
            continue;
        }
        out += "     " + place.path + "\n";
        if (!place.lookedAt) {
            out += "     not looked at: the list above is the one the plugin reads.\n";
        } else if (place.opened) {
            out += input.listNamed ? "     found.\n" : "     found: this is the list the plugin reads.\n";
        } else {
            out += "     not found there.\n";
        }
    }
    if (!input.listOpened) out += "  The plugin finds no add-on list, so it adds no add-on peds from one.\n";
    out += "\n";
}

void ReportRecords(const CheckInput& input, std::vector<ForeseenRow>& rows, std::size_t& added, std::string& out) {
    const std::vector<AddonRecord> records = ScanAddonRecords(input.listContent);
    out += "Records in the list (" + Count(input.listContent.size(), "byte", "bytes") + "), in order:\n";
    if (records.empty()) out += "  none: the list holds no <Name> ... </Name> record.\n";
    int number = 0;
    for (const AddonRecord& record : records) {
        out += "  " + std::to_string(++number) + ". ";
        switch (record.kind) {
            case AddonRecordKind::Named:
                out += Quoted(record.name) + ": " + JudgeName(rows, record.name, added);
                break;
            case AddonRecordKind::NotFollowedByProps:
                out += Quoted(record.name) + ": left out: </Name> is not followed directly by <PropsName>";
                break;
            case AddonRecordKind::EmptyName:
                out += Quoted(record.name) + ": left out: the name is empty";
                break;
            case AddonRecordKind::Unclosed:
                out += "a <Name> without </Name> after it: the plugin stops reading here; the last " +
                       Count(input.listContent.size() - record.tagOffset, "byte", "bytes") +
                       " of the list are never read";
                break;
        }
        out += "\n";
    }
    out += "\n";
}

void ReportCache(const CheckInput& input, std::vector<ForeseenRow>& rows, std::size_t& added, std::string& out) {
    out += "The plugin's cache of add-on names (scripts\\config\\_Pellucan.ini beside PellucanOrvisten.asi):\n";
    if (!input.pluginFolderKnown) {
        out += "  not checked: " + input.pluginFolderHint + "\n\n";
        return;
    }
    out += "  " + input.cachePath + "\n";
    if (!input.cacheOpened) {
        out += input.listOpened ? "  not there yet: the plugin writes it at the next start, from the list above.\n\n"
                                : "  not there: with no list and no cache, the menu holds only the built-in rows.\n\n";
        return;
    }
    const std::vector<std::string> names = ParseCacheLines(input.cacheContent);
    const std::string holds = "  holds " + Count(names.size(), "name", "names");
    if (input.listOpened) {
        out += holds + (names.empty() ? ".\n" : ":\n");
        for (const std::string& name : names) out += "    " + Quoted(name) + "\n";
        out += "  The plugin does not use these names at the next start: it finds the list above and writes the\n"
               "  cache anew from it.\n\n";
        return;
    }
    out += holds + ", and the plugin reads it at the next start, because it finds no add-on list" +
           (names.empty() ? ".\n" : ":\n");
    int number = 0;
    for (const std::string& name : names) {
        out += "  " + std::to_string(++number) + ". " + Quoted(name) + ": " + JudgeName(rows, name, added) + "\n";
    }
    out += "\n";
}

}  // namespace

std::string AddonReport(const CheckInput& input) {
    std::string out = "Pellucan Orvisten add-on check (it only reads; it changes no file)\n\n";
    ReportPlaces(input, out);

    std::vector<ForeseenRow> rows = BuiltInModelRows();
    std::size_t fromList = 0;
    std::size_t fromCache = 0;
    if (input.listOpened) ReportRecords(input, rows, fromList, out);
    ReportCache(input, rows, fromCache, out);

    const std::size_t builtIn = sizeof BuiltInRows / sizeof BuiltInRows[0];
    out += "The menu would have " + Count(builtIn + fromList + fromCache, "row", "rows") + " (" +
           std::to_string(builtIn) + " built in, ";
    out += input.listOpened ? Count(fromList, "add-on ped", "add-on peds") + " from the list"
                            : Count(fromCache, "add-on ped", "add-on peds") + " from the cache";
    out += ") if the game has every model taken above.\n"
           "The game itself leaves out any model it does not have installed.\n";
    return out;
}
