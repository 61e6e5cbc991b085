#include "scenario_parse.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "scenario_check.h"
#include "scenario_expect.h"
#include "scenario_frames.h"
#include "scenario_install.h"
#include "scenario_library.h"
#include "scenario_runner.h"
#include "scenario_tokens.h"
#include "scenario_world.h"
#include "sim/player_files.h"
#include "sim/world.h"

namespace host {
namespace {

// A row of the table: a directive's name (an expectation's is `expect` and the word after it), its
// usage as tests/scenarios/README.md shows it, and the step that reads the rest of its line.
struct Directive {
    const char* name;
    const char* usage;
    Action (*parse)(Parser&);
};

// --- argument readers, shared by a setup and the expectation of the same thing

// The one word that a directive takes, then the line's end.
std::string Only(Parser& p, const char* what) {
    std::string text = p.Text(what);
    p.End();
    return text;
}

int OnlyInt(Parser& p, const char* what) {
    const int value = p.Int(what);
    p.End();
    return value;
}

struct FileLine {
    std::string path;
    std::string content;
};

FileLine PathAndContent(Parser& p) {
    FileLine file;
    file.path = p.Text("path");
    file.content = p.Text("content");
    return file;
}

// Keywords in any order, each with what follows it, to the end of the line.
struct Option {
    const char* keyword;
    std::function<void()> read;
};

void Options(Parser& p, const char* what, std::initializer_list<Option> options) {
    while (!p.AtEnd()) {
        const Option* found = nullptr;
        for (const Option& option : options) {
            if (found == nullptr && p.Accept(option.keyword)) found = &option;
        }
        if (found == nullptr) p.Error(std::string("unknown ") + what + " " + Quote(p.Peek().text));
        found->read();
    }
}

std::string Face(Parser& p) {
    std::string face = p.Text("face");
    if (face != "male" && face != "female" && face != "mixed" && face != "none") {
        p.Error("a face is male, female, mixed or none, not " + Quote(face));
    }
    return face;
}

void Voice(Parser& p, PedLooks& looks) {
    looks.voice = true;
    looks.voiceName = p.Text("voice");
}

std::uint32_t WeaponNamed(Parser& p, const std::string& word) {
    const std::uint32_t weapon = sim::WeaponOfWord(word);
    if (weapon == 0) {
        p.Error("no weapon " + Quote(word) + ": a weapon is named as in the game's list, in lower case and without "
                "WEAPON_ (pistol, combatpistol, knife, parachute), bare hands as unarmed");
    }
    return weapon;
}

// WEAPON[=ROUNDS]... [in-hand WEAPON] [armour N], to the end of the line.
Arms ReadArms(Parser& p) {
    Arms arms;
    while (!p.AtEnd()) {
        if (p.Accept("in-hand")) {
            arms.inHand = WeaponNamed(p, p.Text("weapon in hand"));
        } else if (p.Accept("armour")) {
            arms.armour = p.Int("armour");
            if (arms.armour > 100) p.Error("armour is 0 to 100");
        } else {
            const std::string word = p.Text("weapon");
            const std::size_t equals = word.find('=');
            const std::uint32_t weapon = WeaponNamed(p, word.substr(0, equals));
            if (weapon == sim::Unarmed) p.Error("bare hands are no weapon to hold; in-hand unarmed puts them in hand");
            int rounds = -1;
            if (equals != std::string::npos) {
                const std::string digits = word.substr(equals + 1);
                if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
                    p.Error("rounds are a whole number, as in pistol=120, not " + Quote(digits));
                }
                rounds = std::stoi(digits);
            }
            arms.weapons.emplace_back(weapon, rounds);
        }
    }
    return arms;
}

// How long the game shows its wasted or busted screen: N frames, or as long as it usually does.
int ScreenFrames(Parser& p) {
    const int frames = p.AtEnd() ? sim::World::RespawnScreenFrames : OnlyInt(p, "frames of the screen");
    if (frames < 1) p.Error("the game shows its screen for at least one frame");
    return frames;
}

Action ParseDirective(Parser& p);

// In the order of the reference in tests/scenarios/README.md.
const Directive Directives[] = {
    // --- the world and the player's files
    {"model", "model NAME... [load N | never] [female | male] [animal | vehicle | prop] [invalid | valid] [not-in-image | in-image]",
     [](Parser& p) -> Action {
         std::vector<std::string> names;
         ModelOptions o;
         while (!p.AtEnd()) {
             if (p.Peek().quoted) {
                 names.push_back(p.Text("model"));
             } else if (p.Accept("load")) {
                 o.setFrames = true;
                 o.framesToLoad = p.Int("frames to load");
             } else if (p.Accept("never")) {
                 o.setFrames = true;
                 o.framesToLoad = -1;
             } else if (p.Accept("female")) {
                 o.male = 0;
             } else if (p.Accept("male")) {
                 o.male = 1;
             } else if (p.Accept("animal")) {
                 o.setKind = true;
                 o.kind = sim::ModelKind::Animal;
             } else if (p.Accept("invalid")) {
                 o.valid = 0;
             } else if (p.Accept("valid")) {
                 o.valid = 1;
             } else if (p.Accept("not-in-image")) {
                 o.inImage = 0;
             } else if (p.Accept("in-image")) {
                 o.inImage = 1;
             } else if (p.Accept("vehicle")) {
                 o.setKind = true;
                 o.kind = sim::ModelKind::Vehicle;
             } else if (p.Accept("prop")) {
                 o.setKind = true;
                 o.kind = sim::ModelKind::Prop;
             } else {
                 names.push_back(p.Text("model"));
             }
         }
         if (names.empty()) p.Error("model needs a name");
         return [=](Runner&) {
             for (const std::string& name : names) SetModel(name, o);
         };
     }},
    {"give", "give WEAPON[=ROUNDS]... [in-hand WEAPON] [armour N]", [](Parser& p) -> Action {
         const Arms arms = ReadArms(p);
         return [=](Runner&) { GivePlayer(arms); };
     }},
    {"die", "die [N]", [](Parser& p) -> Action {
         const int frames = ScreenFrames(p);
         return [=](Runner&) { DownPlayer(sim::PlayerState::Wasted, frames); };
     }},
    {"arrest", "arrest [N]", [](Parser& p) -> Action {
         const int frames = ScreenFrames(p);
         return [=](Runner&) { DownPlayer(sim::PlayerState::Busted, frames); };
     }},
    {"ms-per-frame", "ms-per-frame N", [](Parser& p) -> Action {
         const int ms = OnlyInt(p, "milliseconds");
         return [=](Runner&) { sim::TheWorld().msPerFrame = static_cast<std::uint32_t>(ms); };
     }},
    {"screen", "screen WIDTH HEIGHT", [](Parser& p) -> Action {
         const int width = p.Int("screen width");
         const int height = OnlyInt(p, "screen height");
         if (width < 1 || height < 1) p.Error("a screen is at least one pixel wide and high");
         return [=](Runner&) {
             sim::World& w = sim::TheWorld();
             w.screenWidth = width;
             w.screenHeight = height;
             Print(w.frame, "screen " + std::to_string(width) + "x" + std::to_string(height));
         };
     }},
    {"profile", "profile normal | missing | empty | padded N | folder NAME", [](Parser& p) -> Action {
         const std::string mode = p.Text("profile mode");
         int length = 0;
         std::string folder;
         if (mode == "padded") {
             length = p.Int("length");
         } else if (mode == "folder") {
             folder = p.Text("folder name");
         } else if (mode != "normal" && mode != "missing" && mode != "empty") {
             p.Usage();
         }
         p.End();
         return [=](Runner& r) { SetProfile(r, mode, length, folder); };
     }},
    {"documents", "documents usual | fails | moved PATH", [](Parser& p) -> Action {
         const std::string mode = p.Text("documents mode");
         std::string path;
         if (mode == "moved") {
             path = p.Text("path");
         } else if (mode != "usual" && mode != "fails") {
             p.Usage();
         }
         p.End();
         return [=](Runner& r) { SetDocuments(r, mode, path); };
     }},
    {"game", "game NAME", [](Parser& p) -> Action {
         const std::string name = Only(p, "game folder name");
         return [=](Runner& r) { SetGameFolder(r, name); };
     }},
    {"process", "process EXECUTABLE [version V]", [](Parser& p) -> Action {
         const std::string executable = p.Text("executable");
         if (executable.find_first_of("\\/:") != std::string::npos) p.Error("the executable is a file name in the game folder");
         const std::string version = p.Accept("version") ? p.Text("version") : std::string();
         p.End();
         return [=](Runner& r) { SetProcess(r, executable, version); };
     }},
    {"install", "install plugin | hook | loader beside | missing | in FOLDER", [](Parser& p) -> Action {
         const std::string what = p.Text("piece");
         if (what != "plugin" && what != "hook" && what != "loader") p.Usage();
         const Piece piece = what == "plugin" ? Piece::Plugin : what == "hook" ? Piece::Hook : Piece::Loader;
         std::string where;
         if (p.Accept("missing")) {
             where = "-";
         } else if (p.Accept("in")) {
             where = p.Text("folder");
         } else if (!p.Accept("beside")) {
             p.Usage();
         }
         p.End();
         return [=](Runner& r) { Install(r, piece, where); };
     }},
    {"hook", "hook knows VERSION [build TEXT]", [](Parser& p) -> Action {
         if (!p.Accept("knows")) p.Usage();
         const std::string knows = p.Text("game version");
         const std::string build = p.Accept("build") ? p.Text("build") : std::string("Dec 17 2026");
         p.End();
         return [=](Runner& r) { SetHook(r, knows, build); };
     }},
    {"written", "written PATH \"YYYY-MM-DD HH:MM\"", [](Parser& p) -> Action {
         const std::string path = p.Text("path");
         const std::string time = Only(p, "local time");
         return [=](Runner& r) { SetWritten(r, path, time); };
     }},
    {"launcher", "launcher rockstar | steam | uninstall | steam-library PATH... | none", [](Parser& p) -> Action {
         const std::string kind = p.Text("launcher");
         const std::vector<std::string> paths = p.Rest();
         return [=](Runner& r) { SetLauncher(r, kind, paths); };
     }},
    {"addons", "addons [moved | at PATH] [enhanced] [utf16] [reformatted] list NAME... | text PART... | file PATH | none",
     [](Parser& p) -> Action {
         AddonPlace place;
         place.moved = p.Accept("moved");
         if (!place.moved && p.Accept("at")) place.at = p.Text("path");
         place.enhanced = p.Accept("enhanced");
         if (place.enhanced && !place.at.empty()) p.Error("addons at PATH names the whole path: enhanced goes without at");
         place.utf16 = p.Accept("utf16");
         const bool reformatted = p.Accept("reformatted");
         const std::string kind = p.Text("addons kind");
         if (kind == "list") {
             const std::string content = sim::AddonListText(
                 p.Rest(), reformatted ? sim::AddonLayout::Reformatted : sim::AddonLayout::RecordPerLine);
             return [=](Runner& r) { WriteAddonList(r, place, content); };
         }
         if (kind == "text") {
             // Parts one after the other; repeat N "TEXT" stands for N copies.
             std::string content;
             while (!p.AtEnd()) {
                 if (p.Accept("repeat")) {
                     const int times = p.Int("repeat count");
                     const std::string part = p.Text("text to repeat");
                     for (int i = 0; i < times; ++i) content += part;
                 } else {
                     content += p.Text("content");
                 }
             }
             return [=](Runner& r) { WriteAddonList(r, place, content); };
         }
         if (kind == "file") {
             const std::string path = Only(p, "path");
             return [=](Runner& r) { WriteAddonList(r, place, ReadScenarioFile(r, path)); };
         }
         if (kind == "none") {
             p.End();
             return [=](Runner& r) { RemoveAddonList(r, place); };
         }
         if (reformatted) p.Error("addons reformatted takes a list of names");
         p.Usage();
     }},
    {"file", "file PATH \"bytes\"", [](Parser& p) -> Action {
         const FileLine file = PathAndContent(p);
         p.End();
         return [=](Runner& r) { WriteFileAt(r, file.path, file.content); };
     }},
    {"dir", "dir PATH", [](Parser& p) -> Action {
         const std::string path = Only(p, "path");
         return [=](Runner& r) { MakeFolderAt(r, path); };
     }},
    {"remove", "remove PATH", [](Parser& p) -> Action {
         const std::string path = Only(p, "path");
         return [=](Runner& r) { RemoveAt(r, path); };
     }},

    // --- the library
    {"load", "load", [](Parser& p) -> Action {
         p.End();
         return Load;
     }},
    {"unload", "unload", [](Parser& p) -> Action {
         p.End();
         return Unload;
     }},
    {"restart", "restart", [](Parser& p) -> Action {
         p.End();
         return Restart;
     }},
    {"reload", "reload N [frames F]", [](Parser& p) -> Action {
         const int cycles = p.Int("number of reloads");
         const int frames = p.Accept("frames") ? p.Int("frames per load") : 1;
         if (cycles < 1 || frames < 1) p.Error("reload needs at least one cycle of at least one frame");
         p.End();
         return [=](Runner& r) {
             BeginStep(r);
             Reload(r, cycles, frames);
         };
     }},
    {"resources", "resources mark", [](Parser& p) -> Action {
         if (!p.Accept("mark")) p.Usage();
         p.End();
         return MarkResources;
     }},
    {"thread", "thread", [](Parser& p) -> Action {
         p.End();
         return SpawnThread;
     }},

    // --- time and keys
    {"wait", "wait N", [](Parser& p) -> Action {
         const int count = OnlyInt(p, "frame count");
         return [=](Runner& r) {
             BeginStep(r);
             Frames(r, count);
         };
     }},
    {"run", "run N frames", [](Parser& p) -> Action {
         const int count = p.Int("frame count");
         if (!p.Accept("frames")) p.Accept("frame");
         p.End();
         return [=](Runner& r) {
             BeginStep(r);
             Frames(r, count);
         };
     }},
    {"at", "at N [DIRECTIVE]", [](Parser& p) -> Action {
         const int frame = p.Int("frame");
         const Action then = p.AtEnd() ? Action() : ParseDirective(p);
         return [=](Runner& r) {
             BeginStep(r);
             RunUntil(r, frame);
             if (then) then(r);
         };
     }},
    {"native-log", "native-log on | off", [](Parser& p) -> Action {
         const bool on = p.Accept("on");
         if (!on && !p.Accept("off")) p.Usage();
         p.End();
         return [=](Runner&) { sim::TheWorld().logCalls = on; };
     }},
    {"time", "time DIRECTIVE", [](Parser& p) -> Action {
         if (p.AtEnd()) p.Error("time needs a directive to time");
         const Action then = ParseDirective(p);
         return [=](Runner& r) { Time(r, then); };
     }},
    {"key", "key down | up KEYS", [](Parser& p) -> Action {
         const bool down = p.Accept("down");
         if (!down && !p.Accept("up")) p.Usage();
         const std::vector<int> keys = p.Keys();
         p.End();
         return [=](Runner&) { SetKeys(keys, down); };
     }},
    {"hold", "hold KEYS N", [](Parser& p) -> Action {
         const std::vector<int> keys = p.Keys();
         const int frames = OnlyInt(p, "frame count");
         return [=](Runner& r) { Hold(r, keys, frames); };
     }},
    {"press", "press KEYS [TIMES]", [](Parser& p) -> Action {
         const std::vector<int> keys = p.Keys();
         const int times = p.AtEnd() ? 1 : OnlyInt(p, "number of presses");
         return [=](Runner& r) { Press(r, keys, times); };
     }},
    {"foreground", "foreground game | other | none", [](Parser& p) -> Action {
         sim::Foreground front = sim::Foreground::Game;
         if (p.Accept("other")) {
             front = sim::Foreground::OtherProgram;
         } else if (p.Accept("none")) {
             front = sim::Foreground::Nothing;
         } else if (!p.Accept("game")) {
             p.Usage();
         }
         p.End();
         return [=](Runner&) { SetForeground(front); };
     }},
    {"snapshot", "snapshot NAME", [](Parser& p) -> Action {
         const std::string name = Only(p, "snapshot name");
         if (name.find_first_of("\\/:*?\"<>|") != std::string::npos) p.Error("a snapshot name is a plain file name");
         return [=](Runner& r) { Snapshot(r, name); };
     }},

    // --- the players' add-on check
    {"check", "check [exit N] [from PATH] [in PATH] [ARG...]", [](Parser& p) -> Action {
         CheckCall call;
         if (p.Accept("exit")) call.exitCode = static_cast<unsigned long>(p.Int("exit code"));
         if (p.Accept("from")) call.from = p.Text("folder");
         if (p.Accept("in")) call.in = p.Text("folder");
         while (!p.AtEnd()) {
             if (p.Accept("typed")) {
                 call.arguments.push_back({p.Text("folder"), CheckArgument::TypedFolder});
                 continue;
             }
             if (p.Accept("unquoted")) {
                 call.arguments.push_back({p.Text("path"), CheckArgument::Unquoted});
                 continue;
             }
             const std::string argument = p.Text("argument");
             const bool option = argument[0] == '-' || argument[0] == '/';
             call.arguments.push_back({argument, option ? CheckArgument::Bare : CheckArgument::Path});
         }
         return [=](Runner& r) { RunCheck(r, call); };
     }},
    {"read-only", "read-only PATH", [](Parser& p) -> Action {
         const std::string path = Only(p, "path");
         return [=](Runner& r) { MakeReadOnly(r, path); };
     }},
    {"lock", "lock PATH [as-enhanced]", [](Parser& p) -> Action {
         const std::string path = p.Text("path");
         const bool asEnhanced = p.Accept("as-enhanced");
         p.End();
         return [=](Runner& r) { LockFile(r, path, asEnhanced); };
     }},
    {"unlock", "unlock PATH", [](Parser& p) -> Action {
         const std::string path = Only(p, "path");
         return [=](Runner& r) { UnlockFile(r, path); };
     }},

    // --- expectations
    {"expect feed", "expect feed \"TEXT\"...", [](Parser& p) -> Action {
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
         if (none == !arms.weapons.empty()) p.Error("expect weapons names the weapons, or none");
         return [=](Runner& r) { ExpectWeapons(r, arms); };
     }},
    {"expect active-hash", "expect active-hash MODEL", [](Parser& p) -> Action {
         const std::string model = Only(p, "model");
         return [=](Runner& r) { ExpectActiveHash(r, model); };
     }},
    {"expect companions", "expect companions MODEL...", [](Parser& p) -> Action {
         const std::vector<std::string> models = p.Rest();
         return [=](Runner& r) { ExpectCompanions(r, models); };
     }},
    {"expect companion", "expect companion MODEL [mission] [group] [voice V | no-voice] [face F]",
     [](Parser& p) -> Action {
         const std::string model = p.Text("model");
         CompanionCheck check;
         Options(p, "companion check",
                 {{"mission", [&] { check.mission = true; }},
                  {"group", [&] { check.group = true; }},
                  {"voice", [&] { Voice(p, check.looks); }},
                  {"no-voice", [&] { check.looks.voice = true; }},
                  {"face", [&] { check.looks.face = Face(p); }}});
         return [=](Runner& r) { ExpectCompanion(r, model, check); };
     }},
    {"expect menu",
     "expect menu hidden | shown [page P/N] [items N] [selected \"NAME\" | selected none] [highlight green | orange] "
     "[pixels BAR INSET MARGIN]",
     [](Parser& p) -> Action {
         MenuCheck check;
         if (p.Accept("hidden")) {
             check.shown = false;
             p.End();
         } else if (!p.Accept("shown")) {
             p.Usage();
         }
         Options(p, "menu check",
                 {{"page", [&] {
                       const std::string page = p.Text("page");
                       if (std::sscanf(page.c_str(), "%d/%d", &check.pageNumber, &check.pages) != 2) p.Error("page is P/N");
                       check.page = true;
                   }},
                  {"items", [&] {
                       check.items = true;
                       check.itemCount = p.Int("item count");
                   }},
                  {"selected", [&] {
                       const Word& selected = p.Next("selected entry");
                       if (!selected.quoted && selected.text == "none") {
                           check.selectedNone = true;
                       } else {
                           check.selected = true;
                           check.selectedName = selected.text;
                       }
                   }},
                  {"highlight", [&] { check.highlight = p.Text("highlight colour"); }},
                  {"pixels", [&] {
                       check.pixels = true;
                       check.barPixels = p.Int("bar width in pixels");
                       check.insetPixels = p.Int("name inset in pixels");
                       check.marginPixels = p.Int("right margin in pixels");
                   }}});
         return [=](Runner& r) { ExpectMenu(r, check); };
     }},
    {"expect rows", "expect rows \"NAME\"...", [](Parser& p) -> Action {
         const std::vector<std::string> rows = p.Rest();
         return [=](Runner& r) { ExpectRows(r, rows); };
     }},
    {"expect drawn-frames", "expect drawn-frames N", [](Parser& p) -> Action {
         const int count = OnlyInt(p, "frame count");
         return [=](Runner& r) { ExpectDrawnFrames(r, count); };
     }},
    {"expect polls", "expect polls KEYS N", [](Parser& p) -> Action {
         const std::vector<int> keys = p.Keys();
         const int count = OnlyInt(p, "poll count");
         return [=](Runner& r) {
             for (int key : keys) ExpectPolls(r, key, count);
         };
     }},
    {"expect file", "expect file PATH \"bytes\" [untouched]", [](Parser& p) -> Action {
         const FileLine file = PathAndContent(p);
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

bool IsExpectation(const Directive& d) { return std::strncmp(d.name, "expect ", 7) == 0; }

Action ParseDirective(Parser& p) {
    const std::string verb = p.Text("directive");
    const bool expectation = verb == "expect";
    const std::string name = expectation ? "expect " + p.Text("what to expect") : verb;
    for (const Directive& d : Directives) {
        if (IsExpectation(d) != expectation || name != d.name) continue;
        const char* outer = p.usage;
        p.usage = d.usage;
        Action action = d.parse(p);
        p.usage = outer;
        return action;
    }
    std::string message = expectation ? "unknown expectation " + Quote(name.substr(7)) + "; an expectation is one of:"
                                      : "unknown directive " + Quote(verb) + "; a line is one of:";
    for (const Directive& d : Directives) {
        if (!expectation || IsExpectation(d)) message += std::string("\n  ") + d.usage;
    }
    p.Error(message);
}

}  // namespace

std::vector<Step> ParseScenario(const std::string& content, const std::string& name) {
    std::vector<Step> steps;
    int number = 0;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string text = content.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::vector<Word> words = Tokenize(text, name, number);
        if (words.empty()) continue;
        Parser p(number, words, name);
        steps.push_back(Step{number, ParseDirective(p)});
    }
    return steps;
}

std::vector<std::string> DirectiveUsages() {
    std::vector<std::string> usages;
    for (const Directive& d : Directives) usages.push_back(d.usage);
    return usages;
}

}  // namespace host
