// The directives that set up the world and the player's files before or between frames.
#include "scenario_directives.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "scenario_args.h"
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

// The bare words that the model directive reads as options; IsModelOption and NearModelOption both
// scan this table, and each word has its branch in the model parser.
const char* const ModelOptionNames[] = {"load", "never", "female", "male", "animal", "vehicle",
                                        "prop", "invalid", "valid", "not-in-image", "in-image", "health"};
// The options as an error message shows them; this list is kept in step with the table by hand.
const char ModelOptionWords[] =
    "load N, never, female, male, animal, vehicle, prop, invalid, valid, not-in-image, in-image, health N";

bool IsModelOption(const std::string& word) {
    for (const char* option : ModelOptionNames) {
        if (word == option) return true;
    }
    return false;
}

// Letters to add, drop, change or swap with the next to turn one word into the other (the optimal
// string alignment distance).
std::size_t Edits(const std::string& a, const std::string& b) {
    // d[i][j] is the distance between the first i letters of a and the first j of b; the first row
    // and column count pure additions or drops.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // Swapping two neighbouring letters costs one: "laod" against "load" comes out at 1
            // instead of 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The option a bare word is one slip from (two for options of six letters or more); null for none.
// The game's model names (a_m_y_hipster_01) are far from every option.
const char* NearModelOption(const std::string& word) {
    // The first option in table order within reach wins. Options of six letters or more (female,
    // animal, vehicle, invalid, not-in-image, in-image, health) allow two edits; the shorter ones
    // (load, never, male, prop, valid) allow one. So "helth" and "vehicel" are refused as names,
    // and a real model with such a short name must be quoted.
    for (const char* option : ModelOptionNames) {
        const std::size_t length = std::strlen(option);
        if (Edits(word, option) <= (length >= 6 ? 2u : 1u)) return option;
    }
    return nullptr;
}

// Each row gives the name looked up, the usage shown in errors, and a parser that reads its words
// when the scenario is read and returns the Action carried out when the step is reached; the
// Actions capture their values by copy.
const Directive Rows[] = {
    // --- the world and the player's files
    {"model",
     "model NAME... [load N | never] [female | male] [animal | vehicle | prop] [invalid | valid] [not-in-image | in-image] "
     "[health N]",
     [](Parser& p) -> Action {
         std::vector<std::string> names;
         ModelOptions o;
         bool optionsBegun = false;
         while (!p.AtEnd()) {
             // A quoted word is never an option, which is how a model named like an option is
             // given.
             const bool option = !p.Peek().quoted && IsModelOption(p.Peek().text);
             if (!option) {
                 // Names first: a word after the options is a misspelt option or a name out of place.
                 const Word& word = p.Peek();
                 // Once any option has been read, every later word must be an option too.
                 if (optionsBegun) {
                     p.Error("model: " + Quote(word.text) + " after the options; the names come first, then any of " +
                             ModelOptionWords);
                 }
                 if (const char* misspelt = word.quoted ? nullptr : NearModelOption(word.text)) {
                     p.Error("model: " + Quote(word.text) + " is taken for a misspelt " + misspelt +
                             "; a model of that name goes in quotes");
                 }
                 names.push_back(p.Text("model"));
                 continue;
             }
             optionsBegun = true;
             // An option may be repeated; each repetition overwrites the field, so the last one on
             // the line wins.
             if (p.Accept("load")) {
                 o.setFrames = true;
                 o.framesToLoad = p.Int("frames to load");
             } else if (p.Accept("never")) {
                 o.setFrames = true;
                 // never stores -1 frames, told apart from a load count.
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
             } else if (p.Accept("health")) {
                 o.maxHealth = p.Int("health");
                 // Health must be above 100, since 100 or less counts as dead.
                 if (o.maxHealth <= 100) p.Error("a ped at 100 or less is dead: a model's health is above 100");
             }
         }
         if (names.empty()) p.Error("model needs a name");
         return [=](Runner&) {
             // Every name on the line gets the same options.
             for (const std::string& name : names) SetModel(name, o);
         };
     }},
    {"give", "give WEAPON[=ROUNDS]... [in-hand WEAPON] [armour N]", [](Parser& p) -> Action {
         const Arms arms = ReadArms(p);
         return [=](Runner&) { GivePlayer(arms); };
     }},
    {"fit", "fit WEAPON [COMPONENT[=COLOUR]]... [tint N] [rounds N]", [](Parser& p) -> Action {
         const Fitting fitting = ReadFitting(p);
         return [=](Runner& r) { FitPlayerWeapon(r, fitting); };
     }},
    {"health", "health N [max M]", [](Parser& p) -> Action {
         const int health = p.Int("health");
         // -1 means no maximum was given, and only a given maximum is checked against the health.
         const int max = p.Accept("max") ? p.Int("maximum health") : -1;
         p.End();
         if (max >= 0 && health > max) p.Error("the health is at most its maximum");
         return [=](Runner&) { SetPlayerHealth(health, max); };
     }},
    {"wear", "wear [SLOT=D/T[/P]]... [hat | glasses | ears | watch | bracelet=D/T]...", [](Parser& p) -> Action {
         const Dress dress = ReadDress(p);
         return [=](Runner&) { DressPlayer(dress); };
     }},
    {"die", "die [N]", [](Parser& p) -> Action {
         const int frames = ScreenFrames(p);
         return [=](Runner&) { DownPlayer(sim::PlayerState::Wasted, frames); };
     }},
    {"arrest", "arrest [N]", [](Parser& p) -> Action {
         const int frames = ScreenFrames(p);
         return [=](Runner&) { DownPlayer(sim::PlayerState::Busted, frames); };
     }},
    {"kill-companion", "kill-companion MODEL", [](Parser& p) -> Action {
         const std::string model = Only(p, "model");
         return [=](Runner& r) { KillCompanion(r, model); };
     }},
    {"cutscene", "cutscene N", [](Parser& p) -> Action {
         const int frames = MomentFrames(p);
         return [=](Runner&) { StartMoment(Moment::Cutscene, frames, std::string()); };
     }},
    {"loading", "loading N", [](Parser& p) -> Action {
         const int frames = MomentFrames(p);
         return [=](Runner&) { StartMoment(Moment::LoadingScreen, frames, std::string()); };
     }},
    {"switch", "switch MODEL N", [](Parser& p) -> Action {
         const std::string model = p.Text("model");
         const int frames = MomentFrames(p);
         return [=](Runner&) { StartMoment(Moment::Switch, frames, model); };
     }},
    {"ms-per-frame", "ms-per-frame N", [](Parser& p) -> Action {
         const int ms = OnlyInt(p, "milliseconds");
         return [=](Runner&) { sim::TheWorld().msPerFrame = static_cast<std::uint32_t>(ms); };
     }},
    {"screen", "screen WIDTH HEIGHT", [](Parser& p) -> Action {
         const int width = p.Int("screen width");
         const int height = OnlyInt(p, "screen height");
         // Width and height are checked as the line is read, so a bad screen stops the scenario
         // before any step runs.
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
         // padded takes a length and folder a name; normal, missing and empty take nothing more,
         // and any other mode prints the usage.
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
         // The executable must be a bare file name, since it stands in the game folder.
         if (executable.find_first_of("\\/:") != std::string::npos) p.Error("the executable is a file name in the game folder");
         const std::string version = p.Accept("version") ? p.Text("version") : std::string();
         p.End();
         return [=](Runner& r) { SetProcess(r, executable, version); };
     }},
    {"install", "install plugin | hook | loader beside | missing | in FOLDER", [](Parser& p) -> Action {
         const std::string what = p.Text("piece");
         if (what != "plugin" && what != "hook" && what != "loader") p.Usage();
         const Piece piece = what == "plugin" ? Piece::Plugin : what == "hook" ? Piece::Hook : Piece::Loader;
         // The encoding Install expects: empty for beside, "-" for missing, or the folder's name.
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
         // Without build, a fixed build text is used.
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
         // Every remaining word is passed as a path; this row does not check the kind or the
         // paths.
         const std::vector<std::string> paths = p.Rest();
         return [=](Runner& r) { SetLauncher(r, kind, paths); };
     }},
    {"addons", "addons [moved | at PATH] [enhanced] [utf16] [reformatted] list NAME... | text PART... | file PATH | none",
     [](Parser& p) -> Action {
         AddonPlace place;
         // The modifiers are read only in this order: moved or at, enhanced, utf16, reformatted,
         // then the kind; a modifier out of order is read as the kind and ends in the usage.
         place.moved = p.Accept("moved");
         if (!place.moved && p.Accept("at")) place.at = p.Text("path");
         place.enhanced = p.Accept("enhanced");
         // at names the whole path, so enhanced with at is refused.
         if (place.enhanced && !place.at.empty()) p.Error("addons at PATH names the whole path: enhanced goes without at");
         place.utf16 = p.Accept("utf16");
         const bool reformatted = p.Accept("reformatted");
         const std::string kind = p.Text("addons kind");
         if (kind == "list") {
             // A list's text is built when the line is read; the Action only writes it.
             const std::string content = sim::AddonListText(
                 p.Rest(), reformatted ? sim::AddonLayout::Reformatted : sim::AddonLayout::RecordPerLine);
             return [=](Runner& r) { WriteAddonList(r, place, content); };
         }
         if (kind == "text") {
             // Parts one after the other; repeat N "TEXT" stands for N copies.
             std::string content;
             // For example text "a" repeat 3 "xy" "b" gives "axyxyxyb".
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
             // The file beside the scenario is read when the step runs, not when the line is read.
             return [=](Runner& r) { WriteAddonList(r, place, ReadScenarioFile(r, path)); };
         }
         if (kind == "none") {
             p.End();
             return [=](Runner& r) { RemoveAddonList(r, place); };
         }
         // Reached only when the kind is none of list, text, file or none; reformatted then gets
         // its own message before the general usage.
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
};

}  // namespace

// The table ParseDirective searches first and DirectiveUsages lists first.
const DirectiveTable SetupDirectives = sim::TableOf(Rows);

}  // namespace host
