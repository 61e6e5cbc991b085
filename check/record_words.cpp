/*
 * Turns judged records into the report's words, all from one table that gives each verdict a line
 * template and the step it asks of the player. RecordText fills a verdict's template from the
 * record's fields. RecordsSection lists the records left out before those that will be listed,
 * each list capped and followed by a count of the rest. RecordSteps first adds what the list's
 * form asks (UTF-16, a 0x1A byte, no record), then one step for each distinct StepWords in table
 * order, counting every verdict that points to it.
 */
#include "record_words.h"

#include "catalogue/file_names.h"

namespace {

// A step that records of some verdicts ask for: "N records of the list" and the verb that agrees,
// then the rest; without verbs, "The list" and the rest.
struct StepWords {
    // Verbs for a count of one and for more, handed to SomeRecords; both are null for steps about
    // the list as a whole, which then begin with the list's name.
    const char* one;
    const char* many;
    const char* rest;
};

const StepWords GapStep{"has", "have",
                        " a gap (a line break or blanks) between </Name> and <PropsName>: the list was re-formatted, by "
                        "an editor perhaps, and the plugin takes a record only when <PropsName> follows </Name> "
                        "directly. Let the add-on peds mod write the list again (as its readme says), or remove the gap."};
const StepWords OtherTagStep{"has", "have",
                             " no <PropsName> after </Name>: the plugin takes only the add-on peds mod's records, "
                             "<Name>model</Name><PropsName>. If this is another mod's file, it is the wrong one; if "
                             "not, let the add-on peds mod write the list again (as its readme says)."};
const StepWords DamagedStep{"is", "are",
                            " damaged: a name holds \"<\" or \">\", which no model's name has, mostly because its "
                            "</Name> is missing and it runs on into the records after it. Let the add-on peds mod "
                            "write the list again (as its readme says), or put the missing </Name> back."};
const StepWords EntityStep{"has", "have",
                           " a name with a character entity, such as &amp; for &: the plugin does not decode it, and "
                           "asks the game for the name as it is written, which no model is called. Give the model a "
                           "name of letters, digits and _ only (its files and its record), and let the add-on peds "
                           "mod write the list again (as its readme says)."};
const StepWords UnclosedStep{nullptr, nullptr,
                             " ends in a <Name> without </Name>: it is cut off there. Let the add-on peds mod write "
                             "the list again (as its readme says)."};
const StepWords CutOffStep{nullptr, nullptr,
                           " ends right after a </Name>, where the add-on peds mod's list goes on with <PropsName>: it "
                           "is cut off there. Let the add-on peds mod write the list again (as its readme says)."};
const StepWords NoNameStep{"has", "have",
                           " a name that begins with a NUL byte: the game is asked for no name at all. Let the add-on "
                           "peds mod write the list again (as its readme says)."};
const StepWords SameHashStep{"has", "have",
                             " a name that the game cannot tell apart from a row's before it: they have the same game "
                             "hash, so only the first of them can be in the menu."};
// Shared by EmptyName and Repeat, so one step covers both counts.
const StepWords NothingToDo{"needs", "need", " nothing done: an empty name, or a model that is in the menu already."};

// A verdict's line, with the record's name for %n, what follows its </Name> for %f, its character
// entity for %e, the row before it for %r and the bytes never read for %b; and its step, if any.
// In the order of the steps.
struct VerdictWords {
    Verdict verdict;
    const char* line;
    // Null when the verdict asks nothing, and RecordSteps skips that row; rows that point at the
    // same StepWords get one step between them.
    const StepWords* step;
};

// RecordSteps adds steps in this row order, and WordsOf takes the first row with the verdict; a
// verdict without a row would be worded as the first row, Gap.
const VerdictWords Table[] = {
    {Verdict::Gap, "%n: a gap between </Name> and <PropsName>", &GapStep},
    {Verdict::OtherTag, "%n: </Name> is followed by %f, not <PropsName>", &OtherTagStep},
    {Verdict::CutOff, "%n: cut off right after </Name>: the list ends there", &CutOffStep},
    {Verdict::Damaged, "%n: damaged: the name holds \"<\" or \">\"", &DamagedStep},
    {Verdict::NoName, "%n: damaged: it begins with a NUL byte, so the game is asked for no name", &NoNameStep},
    {Verdict::Entity, "%n: the game is asked for the name as written, %e and all: the plugin decodes no character entity",
     &EntityStep},
    {Verdict::Unclosed,
     "a <Name> without </Name> (%n): the plugin stops reading here; the last %b of the list are never read",
     &UnclosedStep},
    {Verdict::CutAtCtrlZ,
     "a record cut off by the 0x1A byte (%n): the plugin stops reading there, and never reads the rest of it", nullptr},
    {Verdict::SameHash, "%n: the game cannot tell it apart from %r (the same game hash): only the first is listed",
     &SameHashStep},
    {Verdict::EmptyName, "%n: the name is empty", &NothingToDo},
    {Verdict::Repeat, "%n: the same model as %r: it is in the menu already", &NothingToDo},
    {Verdict::Row, "%n", nullptr},
    {Verdict::Named, "%n", nullptr},
    {Verdict::Refused, "%n: the game has no ped of that name", nullptr},
    {Verdict::Patch, "%n", nullptr},
};

// A linear search over the table; on no match it falls back to the first row rather than failing.
const VerdictWords& WordsOf(Verdict verdict) {
    for (const VerdictWords& words : Table) {
        if (words.verdict == verdict) return words;
    }
    return Table[0];
}

}  // namespace

// Expands the % codes in the verdict's line. A % as the last character is copied as it is, and an
// unknown code is kept with its %. Names go through QuotedName and then Unbroken, so a quoted name
// with blanks is never split when RecordLine wraps the text.
std::string RecordText(const JudgedRecord& record) {
    std::string text;
    for (const char* at = WordsOf(record.verdict).line; *at != '\0'; ++at) {
        // Testing at[1] keeps a trailing % from stepping past the terminator.
        if (at[0] != '%' || at[1] == '\0') {
            text += *at;
            continue;
        }
        switch (*++at) {
            case 'n': text += Unbroken(QuotedName(record.name)); break;
            case 'f': text += Unbroken(QuotedName(record.follows)); break;
            case 'e': text += Unbroken(QuotedName(record.entity)); break;
            case 'r': text += record.earlier; break;
            case 'b': text += Count(record.unreadBytes, "byte", "bytes"); break;
            default: text += '%'; text += *at; break;
        }
    }
    // A name that ran on into later records: with 3 swallowed, this appends "and runs on into 3
    // records after it (" followed by the first swallowed name and " and more)".
    if (record.swallowed > 0) {
        text += ", and runs on into " + Count(record.swallowed, "record", "records") + " after it (" +
                Unbroken(QuotedName(record.firstSwallowed)) + (record.swallowed > 1 ? " and more" : "") + ")";
    }
    return text;
}

namespace {

// Hangs wrapped lines under the text: for record 12, the first line begins "    12. " (8 columns)
// and every later line with 8 blanks.
std::string RecordLine(const JudgedRecord& record) {
    const std::string number = std::to_string(record.number) + ". ";
    return Wrapped(RecordText(record), "    " + number, std::string(4 + number.size(), ' '));
}

}  // namespace

void RecordsSection(const Judgement& judgement, std::string& out) {
    if (judgement.leftOut > 0) {
        out += "  Left out: " + Count(judgement.leftOut, "record", "records") + "\n";
        std::size_t shown = 0;
        for (const JudgedRecord& record : judgement.records) {
            // Records that are not Rows are taken as left out; at the cap the loop keeps going but
            // adds nothing.
            if (record.verdict == Verdict::Row || shown == LeftOutShown) continue;
            out += RecordLine(record);
            ++shown;
        }
        // leftOut comes from the judgement, not from this loop, so the remainder is leftOut minus
        // the lines shown.
        if (judgement.leftOut > shown) out += "    ... and " + Number(judgement.leftOut - shown) + " more left out.\n";
    }
    if (judgement.listed > 0) {
        out += Wrapped("Will be listed (if the game has the model installed, and it is a ped): " +
                           Count(judgement.listed, "record", "records"),
                       "  ", "    ");
        // Up to 50 listed records are all shown; from 51 on, only the first 20 are, so 51 ends
        // with "... and 31 more.".
        const std::size_t limit = judgement.listed <= AllListedShown ? AllListedShown : FirstListedShown;
        std::size_t shown = 0;
        for (const JudgedRecord& record : judgement.records) {
            if (record.verdict != Verdict::Row || shown == limit) continue;
            out += RecordLine(record);
            ++shown;
        }
        if (judgement.listed > shown) out += "    ... and " + Number(judgement.listed - shown) + " more.\n";
    }
}

// The takes which with its first letter replaced by T, so which must not be empty and must begin
// with t: "the list" becomes "The list".
void RecordSteps(const ListText& list, const Judgement& judgement, bool utf16, const std::string& which, Steps& steps) {
    const std::string The = "T" + which.substr(1);
    // A UTF-16 list gets only this step, and no other step is added for it.
    if (utf16) {
        steps.Add(The + " is saved as UTF-16 (\"Unicode\" in Notepad): the plugin reads it byte by byte and "
                        "finds no record in it. Open it in Notepad, choose File, Save As, set Encoding to UTF-8, "
                        "and save it.");
        return;
    }
    if (list.stoppedAtCtrlZ) {
        // Counts the bytes after the 0x1A byte: a 100-byte file with the mark at offset 90 leaves
        // 9. The test keeps the unsigned subtraction from wrapping when the mark is the last byte.
        const std::uint64_t after = list.fileBytes > list.ctrlZOffset + 1 ? list.fileBytes - list.ctrlZOffset - 1 : 0;
        steps.Add(The + " holds a byte 0x1A (an old end-of-file mark) at offset " + Number(list.ctrlZOffset) +
                  ": the plugin stops reading here; records after it are never read (" +
                  Count(after, "byte", "bytes") + " of the file). Let the add-on peds mod write the list again (as its readme says), "
                  "or delete that byte with an editor that shows it.");
    }
    // With no record, no verdict step follows; this one stands instead.
    if (judgement.records.empty()) {
        steps.Add(The + " holds no <Name> record: the add-on peds mod has listed no ped in it yet, or it is "
                        "not the mod's " + AddonListFileName + ".");
        return;
    }
    // Each step once, at its first verdict, for the records of every verdict that asks for it.
    const std::size_t rows = sizeof Table / sizeof Table[0];
    // For row i, the step is skipped when it is null or an earlier row already holds it; otherwise
    // the counts of all rows that share it are summed. With 2 empty names and 3 repeats,
    // NothingToDo is added once, for 5 records, at EmptyName's place.
    for (std::size_t i = 0; i < rows; ++i) {
        const StepWords* step = Table[i].step;
        bool said = step == nullptr;
        for (std::size_t k = 0; k < i && !said; ++k) said = Table[k].step == step;
        if (said) continue;
        std::size_t n = 0;
        for (const VerdictWords& other : Table) {
            if (other.step == step) n += judgement.counts[static_cast<std::size_t>(other.verdict)];
        }
        if (n == 0) continue;
        steps.Add(step->one == nullptr ? The + step->rest : SomeRecords(n, which, step->one, step->many) + step->rest);
    }
}
