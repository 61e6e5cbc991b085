// The directives that expect: each holds, or stops the scenario with what it found.
#include "scenario_directives.h"

#include <cstdio>
#include <cstring>

#include "../../src/catalogue/builtin_rows.h"
#include "scenario_args.h"
#include "scenario_check.h"
#include "scenario_expect.h"
#include "scenario_frames.h"
#include "scenario_library.h"
#include "scenario_runner.h"
#include "scenario_tokens.h"
#include "scenario_world.h"
#include "sim/player_files.h"
#include "sim/world.h"

namespace host {
namespace {

// A name, or the bare word none (true): how a menu check names a row or says there is none.
bool NameOrNone(Parser& p, const char* what, std::string& name) {
    const Word& word = p.Next(what);
    // A quoted "none" is a row's name; only the bare word means none. On true, name is left
    // untouched.
    if (!word.quoted && word.text == "none") return true;
    name = word.text;
    return false;
}

// Each row pairs the directive's words, its usage text and a parser that reads the rest of the
// line up front and returns an Action to run later. The Actions capture by value because they
// outlive the parser.
const Directive Rows[] = {
    // --- expectations
    {"expect feed", "expect feed \"TEXT\"...", [](Parser& p) -> Action {
         // An empty list is allowed and expects no new notifications.
         const std::vector<std::string> items = p.Rest();
         return [=](Runner& r) { ExpectFeed(r, items); };
     }},
    {"expect sounds", "expect sounds NAME...", [](Parser& p) -> Action {
         const std::vector<std::string> items = p.Rest();
         return [=](Runner& r) { ExpectSounds(r, items); };
     }},
    {"expect game", "expect game \"EVENT\"...", [](Parser& p) -> Action {
         const std::vector<std::string> items = p.Rest();
         return [=](Runner& r) { ExpectGameEvents(r, items); };
     }},
    {"expect player", "expect player MODEL [voice V | no-voice] [face F]", [](Parser& p) -> Action {
         const std::string model = p.Text("model");
         PedLooks looks;
         if (p.Accept("voice")) {
             // voice and no-voice are alternatives. no-voice sets voice with an empty name, which
             // ExpectVoice reads as expecting no voice.
             Voice(p, looks);
         } else if (p.Accept("no-voice")) {
             looks.voice = true;
         }
         if (p.Accept("face")) looks.face = Face(p);
         p.End();
         return [=](Runner& r) { ExpectPlayer(r, model, looks); };
     }},
    {"expect weapons", "expect weapons WEAPON[=ROUNDS]... | none [in-hand WEAPON] [armour N]", [](Parser& p) -> Action {
         const bool none = p.Accept("none");
         const Arms arms = ReadArms(p);
         // none and a weapon list exclude each other. none with weapons, or neither, both give an
         // error.
         if (none == !arms.weapons.empty()) p.Error("expect weapons names the weapons, or none");
         return [=](Runner& r) { ExpectWeapons(r, arms); };
     }},
    {"expect fitted", "expect fitted WEAPON [COMPONENT[=COLOUR]]... [tint N] [rounds N]", [](Parser& p) -> Action {
         const Fitting fitting = ReadFitting(p);
         return [=](Runner& r) { ExpectFitted(r, fitting); };
     }},
    {"expect rounds", "expect rounds AMMO_TYPE=N...", [](Parser& p) -> Action {
         std::vector<std::pair<std::string, int>> counts;
         for (const std::string& word : p.Rest()) {
             const std::size_t equals = word.find('=');
             int count = -1;
             // Each word splits at its first '='; a missing '=', an unreadable count or a negative
             // count is an error. "AMMO_PISTOL_TRACER=24" becomes ("AMMO_PISTOL_TRACER", 24).
             if (equals == std::string::npos || std::sscanf(word.c_str() + equals + 1, "%d", &count) != 1 || count < 0) {
                 p.Error("rounds are expected as AMMO_TYPE=N, the type as the game names it (AMMO_PISTOL_TRACER)");
             }
             counts.emplace_back(word.substr(0, equals), count);
         }
         // At least one ammo type must be named.
         if (counts.empty()) p.Usage();
         return [=](Runner& r) { ExpectRounds(r, counts); };
     }},
    {"expect health", "expect health N/M", [](Parser& p) -> Action {
         const std::string text = Only(p, "health");
         int health = 0, max = 0;
         // Both numbers must be read, e.g. "150/200" gives 150 and 200.
         if (std::sscanf(text.c_str(), "%d/%d", &health, &max) != 2) p.Error("health is expected as N/M, 150/200 say");
         return [=](Runner& r) { ExpectHealth(r, health, max); };
     }},
    {"expect wearing", "expect wearing defaults | [SLOT=D/T[/P]]... [hat | glasses | ears | watch | bracelet=D/T]...",
     [](Parser& p) -> Action {
         const bool defaults = p.Accept("defaults");
         const Dress dress = ReadDress(p);
         // defaults stands alone: it needs an empty Dress, which ExpectWearing compares with the
         // default clothes and no props.
         if (defaults == !(dress.components.empty() && dress.props.empty())) p.Error("expect wearing names the clothes, or defaults");
         return [=](Runner& r) { ExpectWearing(r, dress); };
     }},
    {"expect active-hash", "expect active-hash MODEL", [](Parser& p) -> Action {
         const std::string model = Only(p, "model");
         return [=](Runner& r) { ExpectActiveHash(r, model); };
     }},
    {"expect companions", "expect companions MODEL...", [](Parser& p) -> Action {
         const std::vector<std::string> models = p.Rest();
         return [=](Runner& r) { ExpectCompanions(r, models); };
     }},
    {"expect companion", "expect companion MODEL [mission] [group] [side] [voice V | no-voice] [face F]",
     [](Parser& p) -> Action {
         const std::string model = p.Text("model");
         CompanionCheck check;
         // Each option sets one field of the check; fields not named stay false, and looks parts
         // not named stay unchecked.
         Options(p, "companion check",
                 {{"mission", [&] { check.mission = true; }},
                  {"group", [&] { check.group = true; }},
                  {"side", [&] { check.side = true; }},
                  {"voice", [&] { Voice(p, check.looks); }},
                  {"no-voice", [&] { check.looks.voice = true; }},
                  {"face", [&] { check.looks.face = Face(p); }}});
         return [=](Runner& r) { ExpectCompanion(r, model, check); };
     }},
    {"expect body", "expect body MODEL held | released | none", [](Parser& p) -> Action {
         const std::string model = p.Text("model");
         const std::string state = Only(p, "body state");
         // Only the three states ExpectBody tells apart are accepted.
         if (state != "held" && state != "released" && state != "none") p.Usage();
         return [=](Runner& r) { ExpectBody(r, model, state); };
     }},
    {"expect menu",
     "expect menu hidden | shown [page P/N] [items N] [selected \"NAME\" | selected none] [whole \"NAME\" | whole none] "
     "[fitting] [highlight green | orange] [pixels BAR INSET MARGIN]",
     [](Parser& p) -> Action {
         MenuCheck check;
         // hidden must end the line; otherwise the line must say shown.
         if (p.Accept("hidden")) {
             check.shown = false;
             p.End();
         } else if (!p.Accept("shown")) {
             p.Usage();
         }
         Options(p, "menu check",
                 {{"page", [&] {
                       const std::string page = p.Text("page");
                       // The page comes as P/N, e.g. 2/5.
                       if (std::sscanf(page.c_str(), "%d/%d", &check.pageNumber, &check.pages) != 2) p.Error("page is P/N");
                       check.page = true;
                   }},
                  {"items", [&] {
                       check.items = true;
                       check.itemCount = p.Int("item count");
                   }},
                  {"selected", [&] {
                       // At most one of selected and selectedNone ends up true.
                       check.selectedNone = NameOrNone(p, "selected entry", check.selectedName);
                       check.selected = !check.selectedNone;
                   }},
                  {"whole", [&] {
                       check.wholeNone = NameOrNone(p, "name shown whole", check.wholeName);
                       check.whole = !check.wholeNone;
                   }},
                  {"fitting", [&] { check.fitting = true; }},
                  {"highlight", [&] { check.highlight = p.Text("highlight colour"); }},
                  {"pixels", [&] {
                       check.pixels = true;
                       check.barPixels = p.Int("bar width in pixels");
                       check.insetPixels = p.Int("name inset in pixels");
                       check.marginPixels = p.Int("right margin in pixels");
                   }}});
         return [=](Runner& r) { ExpectMenu(r, check); };
     }},
    {"expect rows", "expect rows [builtin [without \"NAME\"]] \"NAME\"...", [](Parser& p) -> Action {
         std::vector<std::string> rows;
         if (p.Accept("builtin")) {
             // builtin expands to every built-in row in table order, except the one named after
             // without. left starts true when no name was given and becomes true once that name is
             // found, so naming no built-in row is an error. Quoted rows follow: with built-in
             // rows A, B, C, "without B" and "D", the rows are A, C, D.
             const std::string without = p.Accept("without") ? p.Text("built-in row left out") : std::string();
             bool left = without.empty();
             for (const BuiltInRow& row : BuiltInRows) {
                 if (row.displayName == without) {
                     left = true;
                 } else {
                     rows.push_back(row.displayName);
                 }
             }
             if (!left) p.Error("no built-in row is named " + Quote(without));
         }
         for (const std::string& row : p.Rest()) rows.push_back(row);
         return [=](Runner& r) { ExpectRows(r, rows); };
     }},
    {"expect drawn-frames", "expect drawn-frames N", [](Parser& p) -> Action {
         const int count = OnlyInt(p, "frame count");
         return [=](Runner& r) { ExpectDrawnFrames(r, count); };
     }},
    {"expect polls", "expect polls KEYS N", [](Parser& p) -> Action {
         // One count applies to each key given, each checked in turn.
         const std::vector<int> keys = p.Keys();
         const int count = OnlyInt(p, "poll count");
         return [=](Runner& r) {
             for (int key : keys) ExpectPolls(r, key, count);
         };
     }},
    {"expect file", "expect file PATH \"bytes\" [untouched]", [](Parser& p) -> Action {
         const FileLine file = PathAndContent(p);
         // untouched may follow the content, and nothing else may.
         const bool untouched = p.Accept("untouched");
         p.End();
         return [=](Runner& r) { ExpectFile(r, file.path, file.content, untouched); };
     }},
    {"expect missing", "expect missing PATH", [](Parser& p) -> Action {
         const std::string path = Only(p, "path");
         return [=](Runner& r) { ExpectMissing(r, path); };
     }},
    {"expect dir", "expect dir PATH", [](Parser& p) -> Action {
         const std::string path = Only(p, "path");
         return [=](Runner& r) { ExpectFolder(r, path); };
     }},
    {"expect model", "expect model NAME [requests N] [releases N] [checks N]", [](Parser& p) -> Action {
         const std::string name = p.Text("model");
         ModelCounts counts;
         // Counts not named stay at -1 and go unchecked.
         Options(p, "model check",
                 {{"requests", [&] { counts.requests = p.Int("request count"); }},
                  {"releases", [&] { counts.releases = p.Int("release count"); }},
                  {"checks", [&] { counts.checks = p.Int("check count"); }}});
         return [=](Runner& r) { ExpectModel(r, name, counts); };
     }},
    {"expect folder-lookups", "expect folder-lookups N", [](Parser& p) -> Action {
         const int count = OnlyInt(p, "lookup count");
         return [=](Runner& r) { ExpectFolderLookups(r, count); };
     }},
    {"expect opens", "expect opens PATH N", [](Parser& p) -> Action {
         const std::string path = p.Text("path");
         const int count = OnlyInt(p, "open count");
         return [=](Runner& r) { ExpectOpens(r, path, count); };
     }},
    {"expect report", "expect report FILE", [](Parser& p) -> Action {
         const std::string path = Only(p, "report file");
         return [=](Runner& r) { ExpectReport(r, path); };
     }},
    {"expect unregistered", "expect unregistered", [](Parser& p) -> Action {
         p.End();
         // ExpectUnregistered serves directly as the Action, since the line takes no arguments.
         return ExpectUnregistered;
     }},
    {"expect resources", "expect resources [tls N] [handles N] [heap-kb N] [private-kb N] [image-kb N]",
     [](Parser& p) -> Action {
         ResourceBounds bounds;
         Options(p, "resources check",
                 {{"tls", [&] { bounds.tlsSlots = p.Int("TLS slots"); }},
                  {"handles", [&] { bounds.handles = p.Int("handles"); }},
                  {"heap-kb", [&] { bounds.heapKb = p.Int("heap KB"); }},
                  {"private-kb", [&] { bounds.privateKb = p.Int("private KB"); }},
                  {"image-kb", [&] { bounds.imageKb = p.Int("image KB"); }}});
         return [=](Runner& r) { ExpectResources(r, bounds); };
     }},
};

}  // namespace

// The table built from these rows, under which scenario lines starting with "expect" are looked
// up.
const DirectiveTable ExpectationDirectives = sim::TableOf(Rows);

}  // namespace host
