/*
 * Reads a scenario file of directives, carries it out against the simulated game and prints a
 * transcript of what the game saw, frame by frame. ParseScenario turns each non-blank line into a
 * Step whose Action closure already holds the parsed arguments. RunScenario parses the whole file
 * before any Runner exists, so a syntax error anywhere stops the run before anything is set up.
 * The Runner then executes the steps in order: it sets up folders, the profile and the Documents
 * answer, loads and unloads the plugin, runs frames, presses keys, and checks expectations against
 * the world's records through cursors over what was already checked or printed. Every failure
 * throws Stop, which RunScenario catches to call Finish and return the code.
 */
#include "scenario.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "check_run.h"
#include "files.h"
#include "plugin_loader.h"
#include "resources.h"
#include "sim/world.h"

namespace host {
namespace {

// Ends the scenario: ScenarioFailed for an expectation that did not hold, ScenarioUnusable for a
// scenario that cannot be carried out as written.
struct Stop {
    // ScenarioFailed or ScenarioUnusable, returned from RunScenario as it stands.
    int code;
    std::string message;
};

// A quoted word never matches a keyword in Parser::Accept, so "none" in quotes can name a menu row
// while a bare none means no selection.
struct Word {
    std::string text;
    bool quoted;
};

// Counts from 1 over every line of the file, blank and comment lines included, so messages point
// at the file's own lines.
struct Line {
    int number;
    std::vector<Word> words;
};

const char PluginFileName[] = "PellucanOrvisten.asi";
const char CacheRelative[] = "scripts\\config\\_Pellucan.ini";
// Relative to the profile folder. AddonListInDocuments is the same list relative to whatever
// folder the Documents lookup answers.
const char AddonListRelative[] = "Documents\\Rockstar Games\\GTA V\\UserMods\\ap_m.xml";
const char AddonListInDocuments[] = "Rockstar Games\\GTA V\\UserMods\\ap_m.xml";

// ---------------------------------------------------------------------------------------------
// Text

std::string Quote(const std::string& text) {
    // Keeps a text readable on one message line. A TAB becomes \t and byte 0x01 becomes \x01,
    // while bytes from 0x80 up pass unchanged, so UTF-8 stays intact.
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// A quoted list is comma-separated with each item quoted; a bare one is space-separated. {a, b}
// gives "a", "b" or a b, and an empty list gives the none text instead.
std::string Join(const std::vector<std::string>& items, bool quoted, const char* none) {
    if (items.empty()) return none;
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += quoted ? ", " : " ";
        out += quoted ? Quote(items[i]) : items[i];
    }
    return out;
}

// A TAB, newline or backslash inside a text of a .draw file is escaped; nothing else is.
std::string DrawEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

// Bare words may carry one range, e.g. ped_{01..30}: one word per number, padded like the first.
std::vector<std::string> ExpandRange(const std::string& word) {
    // Only the first {A..B} in the word is expanded. Without one, or with a bound that is not 1 to
    // 6 digits, the word is kept whole. When A is greater than B the result is empty and the word
    // disappears from the line, as with x{5..3}.
    std::size_t open = word.find('{');
    std::size_t dots = word.find("..", open == std::string::npos ? 0 : open);
    std::size_t close = word.find('}', dots == std::string::npos ? 0 : dots);
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos) return {word};
    std::string from = word.substr(open + 1, dots - open - 1);
    std::string to = word.substr(dots + 2, close - dots - 2);
    auto digits = [](const std::string& s) {
        // At most six digits keeps atoi within int and the padded number within the 16-byte
        // buffer.
        if (s.empty() || s.size() > 6) return false;
        for (char c : s) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
        return true;
    };
    if (!digits(from) || !digits(to)) return {word};
    int first = std::atoi(from.c_str());
    int last = std::atoi(to.c_str());
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) {
        char number[16];
        // The width is the first bound's length: {9..11} gives 9 10 11, while {09..11} gives 09 10
        // 11.
        std::snprintf(number, sizeof number, "%0*d", static_cast<int>(from.size()), i);
        out.push_back(word.substr(0, open) + number + word.substr(close + 1));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Keys

struct KeyName {
    const char* name;
    int code;
};

// Names are matched without regard to case. They also serve as labels, so a code listed here
// always prints under this name.
const KeyName KeyNames[] = {
    {"Backspace", VK_BACK}, {"Enter", VK_RETURN},     {"Shift", VK_SHIFT},     {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},  {"Up", VK_UP},            {"Down", VK_DOWN},       {"Numpad2", VK_NUMPAD2},
    {"Numpad5", VK_NUMPAD5}, {"Numpad8", VK_NUMPAD8},
};

// Three spellings are accepted. A listed name; one letter or digit, upper-cased so that "a" gives
// 65, the letter's virtual-key code; or 0x followed by hex for any code from 0 to 255, so "0x70"
// gives 112. Anything else gives -1, which Parser::Keys turns into an error.
int KeyCode(const std::string& name) {
    for (const KeyName& key : KeyNames) {
        if (_stricmp(key.name, name.c_str()) == 0) return key.code;
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return std::toupper(static_cast<unsigned char>(name[0]));
    }
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        char* end = nullptr;
        long code = std::strtol(name.c_str() + 2, &end, 16);
        // Everything after 0x must be hex digits and the value must fit in a byte, so "0x7g" and
        // "0x100" both fall through to -1.
        if (*end == '\0' && code >= 0 && code < 256) return static_cast<int>(code);
    }
    return -1;
}

// The reverse of KeyCode, for the transcript and for failure text. Listed keys print by name,
// letters and digits as themselves, and everything else as 0x with two hex digits.
std::string KeyLabel(int code) {
    for (const KeyName& key : KeyNames) {
        if (key.code == code) return key.name;
    }
    if (std::isalnum(code)) return std::string(1, static_cast<char>(code));
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", code);
    return hex;
}

// ---------------------------------------------------------------------------------------------
// The menu as it was drawn in the last completed frame

struct MenuView {
    // True when the last frame drew anything at all, menu or not.
    bool shown = false;
    // Set only by a centred text that parses as the page line. Until one does, page, pages and
    // items stay at 0.
    bool pageLine = false;
    int page = 0;
    int pages = 0;
    int items = 0;
    std::vector<std::string> rows;
    // Index into rows of the row drawn after a highlight rect, or -1. When several rows are
    // highlighted, the last one wins.
    int selected = -1;
    std::string highlight;
};

bool IsColour(const sim::DrawCall& d, int r, int g, int b, int a) {
    return d.r == r && d.g == g && d.b == b && d.a == a;
}

// Walks the draws in order. Each rect sets or clears a pending highlight, and the next uncentred
// text becomes a row that takes it. The first rect in 232,57,14,240 only marks the header.
// 15,15,15,220 clears the pending highlight, 46,204,113,180 names it green and 232,57,14,180 names
// it orange. Any other rect, including a second 232,57,14,240, names it by its rgba values.
// Centred texts count only when they match the page-line format.
MenuView ReadMenu(const std::vector<sim::DrawCall>& draws) {
    MenuView view;
    view.shown = !draws.empty();
    std::string highlight;
    bool header = false;
    for (const sim::DrawCall& d : draws) {
        if (d.kind == sim::DrawCall::Rect) {
            if (IsColour(d, 15, 15, 15, 220)) {
                highlight.clear();
            } else if (!header && IsColour(d, 232, 57, 14, 240)) {
                header = true;
            } else if (IsColour(d, 46, 204, 113, 180)) {
                highlight = "green";
            } else if (IsColour(d, 232, 57, 14, 180)) {
                highlight = "orange";
            } else {
                char colour[64];
                std::snprintf(colour, sizeof colour, "rgba(%d,%d,%d,%d)", d.r, d.g, d.b, d.a);
                highlight = colour;
            }
        } else if (!d.style.centred) {
            if (!highlight.empty()) {
                view.selected = static_cast<int>(view.rows.size());
                view.highlight = highlight;
                highlight.clear();
            }
            view.rows.push_back(d.text);
        } else if (std::sscanf(d.text.c_str(), "Page %d/%d  |  %d items", &view.page, &view.pages, &view.items) == 3) {
            view.pageLine = true;
        }
    }
    return view;
}

// The same text serves failure messages and the transcript, which prints it whenever it changes,
// e.g. menu page 1/3, 25 items, selected "ped_01" (green).
std::string DescribeMenu(const MenuView& view) {
    if (!view.shown) return "menu hidden";
    std::string out = "menu page " + std::to_string(view.page) + "/" + std::to_string(view.pages) + ", " +
                      std::to_string(view.items) + " items, ";
    if (view.selected < 0) return out + "no row selected";
    return out + "selected " + Quote(view.rows[view.selected]) + " (" + view.highlight + ")";
}

// ---------------------------------------------------------------------------------------------
// Carrying out a scenario

class Runner;
// Built by the parser with its arguments captured by value, so running a step needs nothing but
// the Runner.
typedef std::function<void(Runner&)> Action;

struct Step {
    int line;
    Action action;
};

class Runner {
public:
    // The profile is set before Documents because the usual Documents folder is derived from
    // profileDir_. An add-on list given on the command line is written here once, and every later
    // addons directive then does nothing. lastPlayer_ and lastActiveHash_ start from the world's
    // state, so the first frame prints only real changes.
    Runner(const ScenarioOptions& options, const std::string& name)
        : options_(options), name_(name), gameDir_(options.gameDir), profileDir_(options.profileDir) {
        root_ = ParentFolder(options.gameDir);
        gamePlugin_ = JoinPath(gameDir_, PluginFileName);
        // Violations are only collected here. CheckViolations, after each frame, load and unload,
        // turns the first one into a failure at a known step.
        world().onViolation = [](const std::string&) {};  // kept in world().violations, checked per frame
        SetProfile("normal", 0);
        SetDocuments("usual", std::string());
        if (!options.addonsPath.empty()) {
            std::string content;
            if (!ReadBytes(options.addonsPath, content)) throw Stop{ScenarioUnusable, "cannot read " + options.addonsPath};
            WriteAddonList(content);
        }
        lastPlayer_ = world().playerPed;
        lastActiveHash_ = world().Player().ActiveHash();
        lastMenu_ = "menu hidden";
    }

    // line_ is set before each action so that Where() names the step being carried out.
    void Run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            line_ = step.line;
            step.action(*this);
        }
    }

    // Runs after the last step and also after a Stop, so the Documents setting is put back
    // whatever happened. The library is freed before the fibre is stopped, in the same order as
    // Unload.
    void Finish() {
        RestoreDocumentsSetting();
        if (plugin_ != nullptr) {
            FreeLibrary(plugin_);
            sim::StopScript();
            plugin_ = nullptr;
        }
    }

    // --- messages
    std::string Where() const { return name_ + ":" + std::to_string(line_) + ": "; }
    // Messages read name:line: expected X, found Y. The throw ends the scenario, so nothing after
    // a Fail runs.
    [[noreturn]] void Fail(const std::string& expected, const std::string& found) {
        throw Stop{ScenarioFailed, Where() + "expected " + expected + ", found " + found};
    }
    [[noreturn]] void Unusable(const std::string& message) { throw Stop{ScenarioUnusable, Where() + message}; }
    // Flushed at once so the transcript on stdout stays ahead of a failure written to stderr.
    void Print(int frame, const std::string& event) {
        std::printf("frame %d  %s\n", frame, event.c_str());
        std::fflush(stdout);
    }

    sim::World& world() { return sim::TheWorld(); }

    // --- paths: game:REL, profile:REL, root:REL, documents:REL, cache, addons
    std::string ResolvePath(const std::string& path) {
        if (path == "cache") return JoinPath(gameDir_, CacheRelative);
        if (path == "addons") return JoinPath(profileDir_, AddonListRelative);
        if (path.compare(0, 5, "game:") == 0) return JoinPath(gameDir_, path.substr(5));
        if (path.compare(0, 8, "profile:") == 0) return JoinPath(profileDir_, path.substr(8));
        if (path.compare(0, 5, "root:") == 0) return JoinPath(root_, path.substr(5));
        if (path.compare(0, 10, "documents:") == 0) {
            if (world().documentsPath.empty()) Unusable("the Documents folder lookup fails; there is no documents:");
            return JoinPath(world().documentsPath, path.substr(10));
        }
        Unusable("a path starts with game:, profile:, root: or documents:, or is cache or addons; found " + path);
    }
    std::string ScenarioRelative(const std::string& path) {
        // A path starting with / or a drive letter is absolute and is only converted to Windows
        // form. Any other path is taken relative to the scenario file's folder.
        if (!path.empty() && (path[0] == '/' || (path.size() > 1 && path[1] == ':'))) return ToWindowsPath(path);
        return JoinPath(ParentFolder(options_.scenarioPath), path);
    }

    // --- world setup
    struct ModelOptions {
        // Applied only when setFrames is set. -1 stands for a model that never loads, from the
        // never option.
        int framesToLoad = 2;
        bool setFrames = false;
        // male, valid and inImage use -1 to leave the setting as it is, 0 for false and 1 for
        // true.
        int male = -1;
        int valid = -1;
        int inImage = -1;
    };
    // A name the world lacks is added. A known one keeps every setting this line does not name, so
    // model lines can be layered.
    void SetModel(const std::string& name, const ModelOptions& o) {
        sim::World& w = world();
        auto found = w.models.find(sim::HashKey(name));
        sim::Model& m = found != w.models.end() ? found->second : w.AddModel(name);
        m.name = name;
        if (o.setFrames) m.framesToLoad = o.framesToLoad;
        if (o.male >= 0) m.male = o.male != 0;
        if (o.valid >= 0) m.valid = o.valid != 0;
        if (o.inImage >= 0) m.inCdImage = o.inImage != 0;
    }

    // normal points USERPROFILE at profileDir_, missing removes the variable and empty sets it to
    // nothing. folder moves the profile to root_\NAME and creates its UserMods folder.
    void SetProfile(const std::string& mode, int length, const std::string& folder = std::string()) {
        if (mode == "missing") {
            SetEnvironmentVariableW(L"USERPROFILE", nullptr);
        } else if (mode == "empty") {
            SetEnvironmentVariableW(L"USERPROFILE", L"");
        } else if (mode == "padded") {
            // Still names the real profile, so only the length, in characters, keeps the list from being read.
            std::wstring value = Wide(profileDir_);
            // padded builds a value of exactly length characters that still names the same folder.
            // For a 10-character profile and length 15, the odd gap of 5 first adds one backslash
            // (11), then two "\." make 15. length must be at least one more than the path's
            // length.
            if (static_cast<int>(value.size()) + 1 > length) Unusable("the profile path is already longer than that");
            if ((length - static_cast<int>(value.size())) % 2 != 0) value += L"\\";
            while (static_cast<int>(value.size()) < length) value += L"\\.";
            SetEnvironmentVariableW(L"USERPROFILE", value.c_str());
        } else {
            if (mode == "folder") {
                profileDir_ = JoinPath(root_, folder);
                if (!MakeDirectories(JoinPath(profileDir_, "Documents\\Rockstar Games\\GTA V\\UserMods"))) {
                    Unusable("cannot create the profile " + folder);
                }
                // Only a usual answer follows the profile; a failed or moved Documents folder
                // stays as it was set.
                if (documentsMode_ == "usual") SetDocuments("usual", std::string());
            }
            SetEnvironmentVariableW(L"USERPROFILE", Wide(profileDir_).c_str());
        }
    }

    // What the plugin's SHGetKnownFolderPath(FOLDERID_Documents) answers: the profile's Documents
    // folder, a failure, or a moved folder.
    void SetDocuments(const std::string& mode, const std::string& path) {
        // The mode is kept so that a later profile folder directive knows whether to move the
        // answer along. Any mode other than fails or moved gives the usual answer.
        documentsMode_ = mode;
        if (mode == "fails") {
            world().documentsPath.clear();
        } else if (mode == "moved") {
            // Resolved at once, so a documents: path here is taken from the answer in force before
            // this change.
            std::string folder = ResolvePath(path);
            if (!MakeDirectories(JoinPath(folder, "Rockstar Games\\GTA V\\UserMods"))) {
                Unusable("cannot create the Documents folder " + path);
            }
            world().documentsPath = folder;
        } else {
            world().documentsPath = JoinPath(profileDir_, "Documents");
        }
    }

    // The game folder, named anew; the plugin is copied there at the next load.
    void SetGameFolder(const std::string& name) {
        // The old game folder is left as it is. Clearing copied_ makes the next Load or check copy
        // the plugin into the new folder.
        if (plugin_ != nullptr) Unusable("the game folder moves only while the plugin is unloaded");
        gameDir_ = JoinPath(root_, name);
        if (!MakeDirectories(gameDir_)) Unusable("cannot create the game folder " + name);
        gamePlugin_ = JoinPath(gameDir_, PluginFileName);
        copied_ = false;
    }

    // When the host was given an add-on list, every addons directive leaves it alone.
    bool AddonsFromCommandLine() const { return !options_.addonsPath.empty(); }
    // The add-on list in the profile's Documents folder, or in the folder the lookup answers.
    std::string AddonListPath(bool moved) {
        // The moved form goes through documents:, so it is Unusable while the lookup fails.
        return moved ? ResolvePath(std::string("documents:") + AddonListInDocuments)
                     : JoinPath(profileDir_, AddonListRelative);
    }
    void WriteAddonList(const std::string& content, bool moved = false) {
        if (!WriteBytes(AddonListPath(moved), content)) {
            throw Stop{ScenarioUnusable, Where() + "cannot write the add-on list"};
        }
    }
    void RemoveAddonList(bool moved) { RemoveTree(AddonListPath(moved)); }

    void WriteFileAt(const std::string& path, const std::string& content) {
        std::string target = ResolvePath(path);
        // The parent folder is made first. A failure there is not reported on its own; the write
        // that follows fails instead.
        MakeDirectories(ParentFolder(target));
        if (!WriteBytes(target, content)) Unusable("cannot write " + path);
    }
    void MakeFolderAt(const std::string& path) {
        if (!MakeDirectories(ResolvePath(path))) Unusable("cannot create the folder " + path);
    }
    void RemoveAt(const std::string& path) {
        if (!RemoveTree(ResolvePath(path))) Unusable("cannot remove " + path);
    }

    // --- loading and unloading the plugin
    void CopyPluginOnce() {
        // The copy is made once per game folder, so Load's byte comparison sees any change a
        // scenario made to it in between. FALSE lets CopyFileW overwrite an existing file.
        if (copied_) return;
        if (!CopyFileW(Wide(options_.pluginPath).c_str(), Wide(gamePlugin_).c_str(), FALSE)) {
            throw Stop{ScenarioUnusable, Where() + "cannot copy the plugin from " + options_.pluginPath + ": " +
                                             WindowsErrorText(GetLastError())};
        }
        copied_ = true;
    }
    // The order matters. The copy is checked against the shipped file, and then LoadLibraryW runs
    // the plugin's attach code, which must call scriptRegister exactly once with this module and a
    // script. The input and folder imports are then patched over to the simulation. Only after
    // that does StartScript set the script to run from the next frame. lookupsAtLoad_ is the
    // baseline for expect folder-lookups.
    void Load() {
        sim::World& w = world();
        if (plugin_ != nullptr) Unusable("the plugin is already loaded");
        CopyPluginOnce();
        std::string shipped, copy;
        if (!ReadBytes(options_.pluginPath, shipped) || !ReadBytes(gamePlugin_, copy) || copy != shipped) {
            Fail("the plugin in the game folder to be the shipped file byte for byte", "a different file");
        }
        // Marks where this load's calls begin, so only the calls made during LoadLibraryW are
        // counted.
        const std::size_t before = w.registerCalls.size();
        HMODULE module = LoadLibraryW(Wide(gamePlugin_).c_str());
        if (module == nullptr) Fail("the plugin to load", WindowsErrorText(GetLastError()));
        plugin_ = module;
        if (w.registerCalls.size() != before + 1 || w.registeredModule != module || w.registeredScript == nullptr) {
            Fail("one scriptRegister with the module handle and a script",
                 std::to_string(w.registerCalls.size() - before) + " calls");
        }
        std::string missing;
        // missing receives the name of the import that could not be found.
        if (!PatchInputImports(module, missing) || !PatchFolderImports(module, missing)) {
            Fail("the plugin to import " + missing, "no such import");
        }
        lookupsAtLoad_ = w.knownFolderLookups;
        registeredHandle_ = module;
        sim::StartScript();
        CheckViolations("while loading");
        Print(w.frame, std::string("load ") + PluginFileName + ", script registered");
    }

    // A thread that starts and ends in the game process: the plugin hears of it and must do nothing.
    void SpawnThread() {
        // The plugin hears of the thread's attach and detach. Any scriptRegister or
        // scriptUnregister made in the meantime fails the step.
        sim::World& w = world();
        const std::size_t registers = w.registerCalls.size();
        const std::size_t unregisters = w.unregisterCalls.size();
        HANDLE thread = CreateThread(nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0, nullptr);
        if (thread == nullptr) Unusable("cannot start a thread: " + WindowsErrorText(GetLastError()));
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        const std::size_t calls = w.registerCalls.size() - registers + w.unregisterCalls.size() - unregisters;
        if (calls != 0) Fail("no script hook call on thread attach and detach", std::to_string(calls) + " calls");
        Print(w.frame, "thread started and ended");
    }

    // The script hook starting the registered script afresh, the library staying loaded.
    void Restart() {
        // StartScript drops the current run and sets the registered script to start from its entry
        // at the next frame. No register calls are made.
        if (plugin_ == nullptr) Unusable("the plugin is not loaded");
        sim::StartScript();
        Print(world().frame, "restart, the script runs again from its start");
    }

    void Unload() {
        sim::World& w = world();
        // Only the unregister calls made during this unload are kept in unregisterCalls_, for
        // expect unregistered. unloadedHandle_ records which module was freed.
        if (plugin_ == nullptr) Unusable("the plugin is not loaded");
        const std::size_t before = w.unregisterCalls.size();
        FreeLibrary(plugin_);
        // Whatever the plugin did, its code is gone: its fibre must never run again.
        sim::StopScript();
        unregisterCalls_.assign(w.unregisterCalls.begin() + static_cast<std::ptrdiff_t>(before), w.unregisterCalls.end());
        unloadedHandle_ = plugin_;
        plugin_ = nullptr;
        CheckViolations("while unloading");
        Print(w.frame, "unload, scriptUnregister called " + std::to_string(unregisterCalls_.size()) + " time(s)");
    }

    // The script hook's reload key pressed again and again: each cycle unloads the plugin, loads it
    // again and runs its script for some frames. Every unload must unregister once and unmap the
    // plugin, every load register once, and every start post the count that the start before the
    // cycles posted. Each cycle's records in the world are dropped once checked, so the host's
    // own bookkeeping stays flat however many cycles run.
    void Reload(int cycles, int frames) {
        // The baseline is the last feed text before the cycles. Each cycle must unregister, leave
        // no module mapped at the plugin's path and register once. Over its frames it must post
        // exactly that one text; nothing, two posts or another text fails, and the message names
        // the cycle. Afterwards the world's feed, register and unregister records are cut back to
        // their lengths before the cycles. The feed cursors are pulled back so they never point
        // past the shortened feed.
        sim::World& w = world();
        if (plugin_ == nullptr) Unusable("the plugin is not loaded");
        if (w.feed.empty()) Unusable("reload compares each start's count with the last one: run the script first");
        const std::string count = w.feed.back().text;
        const std::size_t feed = w.feed.size();
        const std::size_t registers = w.registerCalls.size();
        const std::size_t unregisters = w.unregisterCalls.size();
        const DWORD started = GetTickCount();
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            const std::string when = " in cycle " + std::to_string(cycle);
            Unload();
            ExpectUnregistered();
            // GetModuleHandleA with the full path finds the plugin only while it is still mapped.
            if (GetModuleHandleA(gamePlugin_.c_str()) != nullptr) Fail("the plugin unmapped by its unload", "it is still loaded" + when);
            Load();
            Frames(frames);
            std::vector<std::string> posts;
            for (std::size_t i = feed; i < w.feed.size(); ++i) posts.push_back(w.feed[i].text);
            if (posts != std::vector<std::string>{count}) Fail("feed " + Quote(count), Join(posts, true, "no notification") + when);
            w.feed.resize(feed);
            w.registerCalls.resize(registers);
            w.unregisterCalls.resize(unregisters);
            // feedChecked_ is lowered only if it had passed the cut. feedReported_ is set to the
            // cut because each frame's report has already printed the cycle's posts.
            if (feedChecked_ > feed) feedChecked_ = feed;
            feedReported_ = feed;
        }
        Print(w.frame, "reloaded " + std::to_string(cycles) + " times, " + std::to_string(frames) + " frames each, in " +
                           std::to_string(GetTickCount() - started) + " ms");
    }

    // --- the process's resources against a mark
    void MarkResources() {
        // A later expect resources compares against this measurement, and a new mark replaces it.
        mark_ = MeasureProcessResources();
        marked_ = true;
        Print(world().frame, "resources marked: " + DescribeResources(mark_, false));
    }
    // -1 leaves a figure unchecked. KB bounds are multiplied by 1,024 and compared in bytes.
    struct ResourceBounds {
        long long tlsSlots = -1;
        long long handles = -1;
        long long heapKb = -1;
        long long privateKb = -1;
        long long imageKb = -1;
    };
    // Growth is now minus the mark, and it is printed before any check. A bound passes while the
    // growth is at most bound times unit, so heap-kb 64 allows up to 65,536 more bytes, and a
    // figure that shrank always passes. The checks run in a fixed order, and the first bound
    // exceeded fails.
    void ExpectResources(const ResourceBounds& bounds) {
        if (!marked_) Unusable("no resources mark yet");
        const ProcessResources now = MeasureProcessResources();
        ProcessResources growth;
        growth.tlsSlots = now.tlsSlots - mark_.tlsSlots;
        growth.handles = now.handles - mark_.handles;
        growth.heapBytes = now.heapBytes - mark_.heapBytes;
        growth.privateBytes = now.privateBytes - mark_.privateBytes;
        growth.imageBytes = now.imageBytes - mark_.imageBytes;
        Print(world().frame, "resources now: " + DescribeResources(now, false) + "; since the mark " +
                                 DescribeResources(growth, true));
        auto check = [&](const char* what, long long bound, long long then, long long found, long long unit) {
            if (bound < 0 || found - then <= bound * unit) return;
            const char* suffix = unit == 1 ? "" : " KB";
            Fail("at most " + std::to_string(bound) + suffix + " more " + what + " than at the mark",
                 std::to_string((found - then) / unit) + suffix + " more (" + std::to_string(then / unit) + suffix +
                     " then, " + std::to_string(found / unit) + suffix + " now)");
        };
        check("TLS slots", bounds.tlsSlots, mark_.tlsSlots, now.tlsSlots, 1);
        check("handles", bounds.handles, mark_.handles, now.handles, 1);
        check("heap", bounds.heapKb, mark_.heapBytes, now.heapBytes, 1024);
        check("private memory", bounds.privateKb, mark_.privateBytes, now.privateBytes, 1024);
        check("image memory", bounds.imageKb, mark_.imageBytes, now.imageBytes, 1024);
    }

    // --- time and keys
    void BeginStep() {
        // Called at the start of each directive that runs frames, so expect polls and expect
        // drawn-frames cover only that directive's frames. Expectations do not call it, so they
        // read the step just before them.
        std::memcpy(stepPolls_, world().keyPolls, sizeof stepPolls_);
        drawnFrames_ = 0;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // frame is the number the next frame will get. With world().frame at 4, at 10 runs 6 frames,
    // at 4 runs none and at 3 is Unusable.
    void RunUntil(int frame) {
        if (world().frame > frame) {
            Unusable("frame " + std::to_string(frame) + " has passed; the next frame is " +
                     std::to_string(world().frame));
        }
        Frames(frame - world().frame);
    }
    void SetKeys(const std::vector<int>& keys, bool down) {
        for (int key : keys) {
            // A key already in the wanted state is skipped without a transcript line. key indexes
            // run from 0 to 255, the range KeyCode gives.
            if (world().keys[key] == down) continue;
            world().keys[key] = down;
            Print(world().frame, std::string("key ") + (down ? "down " : "up ") + KeyLabel(key));
        }
    }

    // --- expectations
    void ExpectFeed(const std::vector<std::string>& expected) {
        // Only the feed entries since the last expect feed are compared, in order. A bare expect
        // feed asserts that nothing new was posted.
        std::vector<std::string> found;
        for (std::size_t i = feedChecked_; i < world().feed.size(); ++i) found.push_back(world().feed[i].text);
        feedChecked_ = world().feed.size();
        if (found != expected) Fail("feed " + Join(expected, true, "empty"), Join(found, true, "no notification"));
    }
    void ExpectSounds(const std::vector<std::string>& expected) {
        std::vector<std::string> found;
        // The same rule as for the feed, compared by sound name.
        for (std::size_t i = soundsChecked_; i < world().sounds.size(); ++i) found.push_back(world().sounds[i].name);
        soundsChecked_ = world().sounds.size();
        if (found != expected) Fail("sounds " + Join(expected, false, "none"), Join(found, false, "no sound"));
    }
    // An empty voice expects no voice call. More than one call is added to the found text, so it
    // can never equal the expectation: two calls with V read voice V (2 voice calls).
    void ExpectVoice(const sim::Ped& ped, const std::string& who, bool check, const std::string& voice) {
        if (!check) return;
        std::string found = ped.voiceCalls == 0 ? std::string("no voice") : "voice " + ped.voice;
        if (ped.voiceCalls > 1) found += " (" + std::to_string(ped.voiceCalls) + " voice calls)";
        std::string expected = voice.empty() ? std::string("no voice") : "voice " + voice;
        if (found != expected) Fail(who + " with " + expected, found);
    }
    void ExpectPlayer(const std::string& model, bool checkVoice, const std::string& voice) {
        sim::Ped& player = world().Player();
        // Compared by hash. The found side names the model if the world knows it and prints the
        // hash otherwise.
        if (player.model != sim::HashKey(model)) Fail("player model " + model, ModelName(player.model));
        ExpectVoice(player, "the player", checkVoice, voice);
    }
    void ExpectActiveHash(const std::string& model) {
        std::uint32_t hash = world().Player().ActiveHash();
        if (hash != sim::HashKey(model)) Fail("active hash of " + model, ModelName(hash));
    }
    // In spawn order, leaving out peds that are gone or no longer exist.
    std::vector<const sim::Ped*> LiveCompanions() {
        std::vector<const sim::Ped*> out;
        for (std::int32_t handle : companions_) {
            const sim::Ped* ped = world().FindPed(handle);
            if (ped != nullptr && ped->exists) out.push_back(ped);
        }
        return out;
    }
    void ExpectCompanions(const std::vector<std::string>& expected) {
        std::vector<std::string> found;
        for (const sim::Ped* ped : LiveCompanions()) found.push_back(ModelName(ped->model));
        // Order counts, so the same models spawned in another order fail.
        if (found != expected) Fail("companions " + Join(expected, false, "none"), Join(found, false, "none"));
    }
    struct CompanionCheck {
        bool mission = false;
        bool group = false;
        bool voice = false;
        std::string voiceName;
    };
    void ExpectCompanion(const std::string& model, const CompanionCheck& check) {
        const sim::Ped* ped = nullptr;
        for (const sim::Ped* p : LiveCompanions()) {
            // With several live companions of this model, the one spawned last is checked.
            if (p->model == sim::HashKey(model)) ped = p;
        }
        if (ped == nullptr) Fail("a companion " + model, "none");
        std::string who = "companion " + model;
        if (check.mission && !ped->missionEntity) Fail(who + " as a mission entity", "an ambient ped");
        // group requires both the player's group and the never-leave flag.
        if (check.group) {
            if (ped->group != world().playerGroup) {
                Fail(who + " in the player's group " + std::to_string(world().playerGroup),
                     "group " + std::to_string(ped->group));
            }
            if (!ped->neverLeavesGroup) Fail(who + " never leaving the group", "one that may leave");
        }
        ExpectVoice(*ped, who, check.voice, check.voiceName);
    }
    // shown defaults to true. selected and selectedNone come from selected NAME and selected none,
    // and an empty highlight leaves the highlight unchecked.
    struct MenuCheck {
        bool shown = true;
        bool page = false;
        int pageNumber = 0;
        int pages = 0;
        bool items = false;
        int itemCount = 0;
        bool selected = false;
        bool selectedNone = false;
        std::string selectedName;
        std::string highlight;
    };
    void ExpectMenu(const MenuCheck& check) {
        // Reads the draws of the last completed frame. A page or items check fails when that frame
        // drew no page line.
        MenuView view = ReadMenu(world().drawsLastFrame);
        if (!check.shown) {
            if (view.shown) Fail("menu hidden", DescribeMenu(view));
            return;
        }
        if (!view.shown) Fail("menu shown", "menu hidden");
        if ((check.page || check.items) && !view.pageLine) Fail("a page line", "none");
        if (check.page && (view.page != check.pageNumber || view.pages != check.pages)) {
            Fail("page " + std::to_string(check.pageNumber) + "/" + std::to_string(check.pages),
                 "page " + std::to_string(view.page) + "/" + std::to_string(view.pages));
        }
        if (check.items && view.items != check.itemCount) {
            Fail(std::to_string(check.itemCount) + " items", std::to_string(view.items) + " items");
        }
        std::string selected = view.selected < 0 ? std::string("no row selected") : "selected " + Quote(view.rows[view.selected]);
        if (check.selectedNone && view.selected >= 0) Fail("no row selected", selected);
        if (check.selected && (view.selected < 0 || view.rows[view.selected] != check.selectedName)) {
            Fail("selected " + Quote(check.selectedName), selected);
        }
        if (!check.highlight.empty() && view.highlight != check.highlight) {
            Fail("highlight " + check.highlight, view.highlight.empty() ? std::string("no highlight") : "highlight " + view.highlight);
        }
    }
    void ExpectRows(const std::vector<std::string>& expected) {
        MenuView view = ReadMenu(world().drawsLastFrame);
        if (view.rows != expected) Fail("rows " + Join(expected, true, "none"), Join(view.rows, true, "no rows"));
    }
    void ExpectDrawnFrames(int expected) {
        // Counts the frames since the last BeginStep that drew anything.
        if (drawnFrames_ != expected) {
            Fail(std::to_string(expected) + " frames with drawing", std::to_string(drawnFrames_));
        }
    }
    void ExpectPolls(int key, int expected) {
        // Polls since the last BeginStep, per key, over the same 256 keys as stepPolls_.
        int found = world().keyPolls[key] - stepPolls_[key];
        if (found != expected) {
            Fail(KeyLabel(key) + " polled " + std::to_string(expected) + " times", std::to_string(found) + " times");
        }
    }
    // Compared byte for byte. A folder or a missing file at the path each fail with their own
    // found text.
    void ExpectFile(const std::string& path, const std::string& expected) {
        std::string target = ResolvePath(path);
        std::string found;
        if (IsDirectory(target)) Fail(path + " holding " + Quote(expected), "a folder");
        if (!ReadBytes(target, found)) Fail(path + " holding " + Quote(expected), "no such file");
        if (found != expected) Fail(path + " holding " + Quote(expected), Quote(found));
    }
    void ExpectMissing(const std::string& path) {
        std::string target = ResolvePath(path);
        if (Exists(target)) Fail("no " + path, IsDirectory(target) ? "a folder" : "a file");
    }
    void ExpectFolder(const std::string& path) {
        std::string target = ResolvePath(path);
        if (!IsDirectory(target)) Fail("the folder " + path, Exists(target) ? "a file" : "nothing");
    }
    struct ModelCounts {
        int requests = -1;
        int releases = -1;
        int checks = -1;
    };
    // -1 leaves a count unchecked, and a model the world lacks is Unusable. Load checks are
    // counted by the host from HAS_MODEL_LOADED calls since the Runner started; no step resets
    // them.
    void ExpectModel(const std::string& name, const ModelCounts& expected) {
        auto found = world().models.find(sim::HashKey(name));
        if (found == world().models.end()) Unusable("the world has no model " + name);
        const sim::Model& m = found->second;
        auto check = [&](const char* what, int want, int got) {
            if (want >= 0 && want != got) {
                Fail(name + " " + what + " " + std::to_string(want), std::to_string(got));
            }
        };
        check("requests", expected.requests, m.requests);
        check("releases", expected.releases, m.releases);
        check("load checks", expected.checks, loadChecks_[m.hash]);
    }
    void ExpectFolderLookups(int expected) {
        // Counted since the last Load. Every path handed out by the lookup must also have been
        // freed by then.
        int found = world().knownFolderLookups - lookupsAtLoad_;
        if (found != expected) {
            Fail(std::to_string(expected) + " Documents folder lookups since the load", std::to_string(found));
        }
        if (world().knownFolderPathsLive != 0) {
            Fail("every answer freed", std::to_string(world().knownFolderPathsLive) + " not given to CoTaskMemFree");
        }
    }
    // --- the players' add-on check, run as its own process in this world
    void RunCheck(const std::string& in, const std::vector<std::string>& paths) {
        // The plugin is copied first so the game folder holds it. The tool runs in the game folder
        // unless in FOLDER names another, and each path argument is resolved. The output is kept
        // with its CRs removed and every occurrence of the run's folder replaced by <run>, so the
        // golden report is the same on every run.
        if (options_.checkPath.empty()) Unusable("the host was given no --check tool");
        CopyPluginOnce();
        CheckRun run;
        run.tool = options_.checkPath;
        for (const std::string& path : paths) run.arguments.push_back(ResolvePath(path));
        run.folder = in.empty() ? gameDir_ : ResolvePath(in);
        run.documents = world().documentsPath;
        run.missingFolder = JoinPath(root_, "no Documents folder");
        std::string output, message;
        if (!RunCheckTool(run, output, message)) Fail("the check to run", message);
        report_.clear();
        for (char c : output) {
            if (c != '\r') report_ += c;
        }
        // The run's folder differs from run to run.
        for (std::size_t at; (at = report_.find(root_)) != std::string::npos;) report_.replace(at, root_.size(), "<run>");
    }
    void ExpectReport(const std::string& path) {
        std::string expected;
        const std::string golden = ScenarioRelative(path);
        // ORVISTEN_UPDATE_REPORTS=1 writes the report found instead, to be read over and committed.
        if (GetEnvironmentVariableW(L"ORVISTEN_UPDATE_REPORTS", nullptr, 0) > 0) {
            if (!WriteBytes(golden, report_)) Unusable("cannot write " + path);
            return;
        }
        if (!ReadBytes(golden, expected)) Unusable("cannot read " + path);
        // CRs are dropped from the golden file too, so either line ending compares equal.
        expected.erase(std::remove(expected.begin(), expected.end(), '\r'), expected.end());
        if (report_ == expected) return;
        // On a mismatch, the first differing byte is found and traced back to the start of its
        // line. With report "a\nbc\n" and expected "a\nbd\n", at is 3, lineStart is 2 and the line
        // number is 2, so the message shows "bd" against "bc". A side that ends before lineStart
        // shows the end.
        std::size_t at = 0;
        while (at < report_.size() && at < expected.size() && report_[at] == expected[at]) ++at;
        const std::size_t lineStart = report_.rfind('\n', at) == std::string::npos ? 0 : report_.rfind('\n', at) + 1;
        auto lineAt = [&](const std::string& text) {
            std::size_t end = text.find('\n', lineStart);
            return lineStart >= text.size() ? std::string("the end") : Quote(text.substr(lineStart, end - lineStart));
        };
        Fail("the report of " + path + ", line " + std::to_string(std::count(report_.begin(), report_.begin() + lineStart, '\n') + 1) +
                 " " + lineAt(expected),
             lineAt(report_));
    }

    void ExpectUnregistered() {
        // Passes only when the last unload made exactly one unregister call, with the handle the
        // last load registered, and that same module was the one unloaded.
        if (unloadedHandle_ == nullptr) Unusable("nothing was unloaded yet");
        char expected[96];
        std::snprintf(expected, sizeof expected, "one scriptUnregister with the handle %p that scriptRegister got",
                      static_cast<void*>(registeredHandle_));
        std::string found = std::to_string(unregisterCalls_.size()) + " calls";
        for (HINSTANCE__* handle : unregisterCalls_) {
            char text[32];
            std::snprintf(text, sizeof text, " %p", static_cast<void*>(handle));
            found += text;
        }
        if (unregisterCalls_.size() != 1 || unregisterCalls_[0] != registeredHandle_ ||
            registeredHandle_ != unloadedHandle_) {
            Fail(expected, found);
        }
    }

    // --- snapshots, in the renderer's .draw format
    void Snapshot(const std::string& name) {
        // Writes the last completed frame, numbered world().frame - 1, as tab-separated lines. A
        // rect gives its position, size, colour and stereo; a text gives its position, scale,
        // font, colour, centred and shadow flags, stereo and escaped text. Then come up to five
        // feed entries. %.9g keeps nine significant digits.
        sim::World& w = world();
        std::string out = "frame\t" + std::to_string(w.frame - 1) + "\n";
        char buffer[256];
        for (const sim::DrawCall& d : w.drawsLastFrame) {
            if (d.kind == sim::DrawCall::Rect) {
                std::snprintf(buffer, sizeof buffer, "rect\t%.9g\t%.9g\t%.9g\t%.9g\t%d\t%d\t%d\t%d\t%d\n", d.x, d.y,
                              d.width, d.height, d.r, d.g, d.b, d.a, d.stereo);
                out += buffer;
            } else {
                const sim::TextStyle& s = d.style;
                std::snprintf(buffer, sizeof buffer, "text\t%.9g\t%.9g\t%.9g\t%.9g\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t", d.x,
                              d.y, s.scaleX, s.scaleY, s.font, s.r, s.g, s.b, s.a, s.centred ? 1 : 0,
                              s.dropShadow ? 1 : 0, d.stereo);
                out += buffer;
                out += DrawEscape(d.text) + "\n";
            }
        }
        // Only the last five feed entries, oldest first.
        std::size_t first = w.feed.size() > 5 ? w.feed.size() - 5 : 0;
        for (std::size_t i = first; i < w.feed.size(); ++i) out += "feed\t" + DrawEscape(w.feed[i].text) + "\n";
        std::string path = JoinPath(options_.outDir, name + ".draw");
        if (!WriteBytes(path, out)) Unusable("cannot write " + path);
        Print(w.frame, "snapshot " + name + " of frame " + std::to_string(w.frame - 1));
    }

private:
    // With signs, values that are not negative get a plus sign, for growth. The heap is given in
    // bytes, private and image memory in whole KB rounded toward zero.
    static std::string DescribeResources(const ProcessResources& r, bool signs) {
        auto number = [signs](long long value) { return (signs && value >= 0 ? "+" : "") + std::to_string(value); };
        return number(r.tlsSlots) + " TLS slots, " + number(r.handles) + " handles, heap " + number(r.heapBytes) +
               " bytes, private " + number(r.privateBytes / 1024) + " KB, images " + number(r.imageBytes / 1024) + " KB";
    }

    // A hash the world has no model for prints as 0x followed by eight hex digits.
    std::string ModelName(std::uint32_t hash) {
        auto found = world().models.find(hash);
        if (found != world().models.end()) return found->second.name;
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", hash);
        return text;
    }

    void Frame() {
        // After one frame, frame is the number of the frame just run. Each HAS_MODEL_LOADED call
        // is counted under its first argument, the model hash, and the call list is then cleared
        // so no call is counted twice. The transcript is printed before the violation check, so it
        // shows what the frame did before a failure ends the run.
        sim::World& w = world();
        sim::RunFrames(1);
        const int frame = w.frame - 1;
        for (const sim::NativeCall& call : w.calls) {
            if (std::strcmp(call.name, "HAS_MODEL_LOADED") == 0) ++loadChecks_[static_cast<std::uint32_t>(call.args[0])];
        }
        w.calls.clear();
        if (!w.drawsLastFrame.empty()) ++drawnFrames_;
        Report(frame);
        CheckViolations("in frame " + std::to_string(frame));
    }

    void CheckViolations(const std::string& when) {
        // The first violation at or after violationsSeen_ ends the scenario, named with the step
        // where it was found.
        sim::World& w = world();
        if (w.violations.size() > violationsSeen_) {
            Fail("the plugin to keep the native protocol", w.violations[violationsSeen_] + " " + when);
        }
    }

    // The transcript: what the game saw happen in this frame.
    void Report(int frame) {
        // Feed posts and sounds print under the frame they were recorded in. A new player ped
        // prints its model; otherwise a changed active hash is printed. Peds added since the last
        // frame, other than the player and any already gone, become companions, and a companion
        // whose ped is gone prints once as removed. The menu prints only when its description
        // changes.
        sim::World& w = world();
        for (; feedReported_ < w.feed.size(); ++feedReported_) {
            Print(w.feed[feedReported_].frame, "feed " + Quote(w.feed[feedReported_].text));
        }
        for (; soundsReported_ < w.sounds.size(); ++soundsReported_) {
            Print(w.sounds[soundsReported_].frame, "sound " + w.sounds[soundsReported_].name);
        }
        sim::Ped& player = w.Player();
        if (player.handle != lastPlayer_) {
            Print(frame, "player model " + ModelName(player.model));
        } else if (player.ActiveHash() != lastActiveHash_) {
            Print(frame, "active hash " + ModelName(player.ActiveHash()));
        }
        lastPlayer_ = player.handle;
        lastActiveHash_ = player.ActiveHash();
        for (; pedsSeen_ < w.peds.size(); ++pedsSeen_) {
            const sim::Ped& ped = w.peds[pedsSeen_];
            // A ped that no longer exists when first seen is never tracked, since pedsSeen_ moves
            // past it.
            if (ped.handle == w.playerPed || !ped.exists) continue;
            companions_.push_back(ped.handle);
            alive_[ped.handle] = true;
            Print(frame, "companion spawned " + ModelName(ped.model) + " (ped " + std::to_string(ped.handle) + ")");
        }
        for (std::int32_t handle : companions_) {
            const sim::Ped* ped = w.FindPed(handle);
            // alive_ flips to false so a removal is reported once. A ped missing from the list
            // prints under hash 0.
            if (alive_[handle] && (ped == nullptr || !ped->exists)) {
                alive_[handle] = false;
                Print(frame, "companion removed " + ModelName(ped ? ped->model : 0) + " (ped " + std::to_string(handle) + ")");
            }
        }
        std::string menu = DescribeMenu(ReadMenu(w.drawsLastFrame));
        if (menu != lastMenu_) Print(frame, menu);
        lastMenu_ = menu;
    }

    // A reference, so the options must outlive the Runner, as RunScenario's do.
    const ScenarioOptions& options_;
    std::string name_;
    std::string gameDir_;
    std::string profileDir_;
    std::string root_;  // the run's folder, which holds the game folder and the profile
    // usual, fails or moved, as last set. It is read when the profile folder moves.
    std::string documentsMode_;
    std::string report_;  // the last check's, with the run's folder as <run>
    // The world's lookup count at the last Load, the baseline for expect folder-lookups.
    int lookupsAtLoad_ = 0;
    std::string gamePlugin_;
    int line_ = 0;
    bool copied_ = false;
    HMODULE plugin_ = nullptr;
    // The module the last Load registered. ExpectUnregistered compares it with the unregister
    // calls and with the freed module.
    HINSTANCE__* registeredHandle_ = nullptr;
    HINSTANCE__* unloadedHandle_ = nullptr;
    std::vector<HINSTANCE__*> unregisterCalls_;
    // Cursors into the world's feed and sounds. The checked ones serve expectations and the
    // reported ones the transcript; they are kept apart so that printing hides nothing from a
    // later check.
    std::size_t feedChecked_ = 0;
    std::size_t soundsChecked_ = 0;
    std::size_t feedReported_ = 0;
    std::size_t soundsReported_ = 0;
    // Index of the next ped in the world's list not yet looked at for companions.
    std::size_t pedsSeen_ = 0;
    std::size_t violationsSeen_ = 0;
    // Companion handles in spawn order, never removed. alive_ stays true for each until its
    // removal has been printed.
    std::vector<std::int32_t> companions_;
    std::map<std::int32_t, bool> alive_;
    std::int32_t lastPlayer_ = 0;
    std::uint32_t lastActiveHash_ = 0;
    std::string lastMenu_;
    // Each key's poll counter at the last BeginStep.
    int stepPolls_[256] = {};
    int drawnFrames_ = 0;
    // HAS_MODEL_LOADED calls per model hash since the Runner started.
    std::map<std::uint32_t, int> loadChecks_;
    ProcessResources mark_;
    bool marked_ = false;
};

// ---------------------------------------------------------------------------------------------
// Reading a scenario

class Parser {
public:
    // Keeps a reference to the line, which must outlive the parser. next_ is the index of the next
    // unread word.
    Parser(const Line& line, const std::string& name) : line_(line), name_(name) {}

    [[noreturn]] void Error(const std::string& message) const {
        throw Stop{ScenarioUnusable, name_ + ":" + std::to_string(line_.number) + ": " + message};
    }
    bool AtEnd() const { return next_ >= line_.words.size(); }
    const Word& Peek() const { return line_.words[next_]; }
    const Word& Next(const char* what) {
        if (AtEnd()) Error(std::string("missing ") + what);
        return line_.words[next_++];
    }
    std::string Text(const char* what) { return Next(what).text; }
    // Consumes the next word only when it is this keyword and unquoted; otherwise the parser does
    // not move.
    bool Accept(const char* keyword) {
        if (AtEnd() || Peek().quoted || Peek().text != keyword) return false;
        ++next_;
        return true;
    }
    // Decimal only, from 0 to 100,000,000. "", "-1", "12x" and "1e3" are errors that name what was
    // wanted.
    int Int(const char* what) {
        std::string text = Text(what);
        char* end = nullptr;
        long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || value < 0 || value > 100000000) Error(std::string("bad ") + what + ": " + text);
        return static_cast<int>(value);
    }
    // Reads one word as a chord joined by +, so "Shift+A" gives {VK_SHIFT, 65}. An empty part, as
    // in "A+" or "A++B", asks KeyCode for "" and fails as an unknown key.
    std::vector<int> Keys() {
        std::string chord = Text("key");
        std::vector<int> keys;
        std::size_t start = 0;
        for (;;) {
            std::size_t plus = chord.find('+', start);
            std::string name = chord.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            int code = KeyCode(name);
            if (code < 0) Error("unknown key " + name);
            keys.push_back(code);
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
        return keys;
    }
    // Takes every remaining word, quoted or not, without looking for keywords.
    std::vector<std::string> Rest() {
        std::vector<std::string> out;
        while (!AtEnd()) out.push_back(Next("").text);
        return out;
    }
    // Called once a directive is complete, so stray words are an error rather than ignored.
    void End() const {
        if (!AtEnd()) Error("unexpected " + Quote(Peek().text));
    }

private:
    const Line& line_;
    std::string name_;
    std::size_t next_ = 0;
};

// Splits on whitespace. A # at the start of a word begins a comment that runs to the end of the
// line, while one inside a bare word, as in a#b, stays part of it. Quoted texts take the escapes
// \n, \r, \t, \\, \" and \xHH and are never range-expanded; bare words go through ExpandRange. The
// parser passed in is used only to raise errors with its line number.
std::vector<Word> Tokenize(const std::string& text, const Parser& errors) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string value;
            ++i;
            for (;;) {
                if (i >= text.size()) errors.Error("a quoted text is not closed");
                char q = text[i++];
                if (q == '"') break;
                if (q != '\\') {
                    value += q;
                    continue;
                }
                if (i >= text.size()) errors.Error("a quoted text ends in a backslash");
                char e = text[i++];
                switch (e) {
                case 'n': value += '\n'; break;
                case 'r': value += '\r'; break;
                case 't': value += '\t'; break;
                case '\\': value += '\\'; break;
                case '"': value += '"'; break;
                case 'x': {
                    if (i + 2 > text.size() || !std::isxdigit(static_cast<unsigned char>(text[i])) ||
                        !std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
                        errors.Error("\\x needs two hex digits");
                    }
                    // \x00 is accepted and puts a NUL byte into the text.
                    value += static_cast<char>(std::strtol(text.substr(i, 2).c_str(), nullptr, 16));
                    i += 2;
                    break;
                }
                default: errors.Error(std::string("unknown escape \\") + e);
                }
            }
            words.push_back(Word{value, true});
        } else {
            std::size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
            for (const std::string& w : ExpandRange(text.substr(i, end - i))) words.push_back(Word{w, false});
            i = end;
        }
    }
    return words;
}

// Each name becomes one record on its own CRLF line, inserted as it stands. Built at parse time.
std::string AddonListOf(const std::vector<std::string>& names) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CPedModelInfo__InitDataList>\r\n  <InitDatas>\r\n";
    for (const std::string& name : names) {
        out += "    <Item><Name>" + name + "</Name><PropsName>null</PropsName><Pedtype>CIVMALE</Pedtype></Item>\r\n";
    }
    return out + "  </InitDatas>\r\n</CPedModelInfo__InitDataList>\r\n";
}

Action ParseDirective(Parser& p);

// Each branch reads its words now and returns a closure holding them, so mistakes surface while
// the file is parsed, before any step runs.
Action ParseExpectation(Parser& p) {
    std::string what = p.Text("what to expect");
    if (what == "feed" || what == "sounds" || what == "rows" || what == "companions") {
        // The list may be empty: expect feed alone asserts that nothing new was posted.
        std::vector<std::string> items = p.Rest();
        if (what == "feed") return [items](Runner& r) { r.ExpectFeed(items); };
        if (what == "sounds") return [items](Runner& r) { r.ExpectSounds(items); };
        if (what == "rows") return [items](Runner& r) { r.ExpectRows(items); };
        return [items](Runner& r) { r.ExpectCompanions(items); };
    }
    if (what == "report") {
        std::string path = p.Text("report file");
        p.End();
        return [=](Runner& r) { r.ExpectReport(path); };
    }
    if (what == "player") {
        std::string model = p.Text("model");
        bool checkVoice = false;
        std::string voice;
        // voice NAME checks the voice, no-voice expects none, and neither leaves the voice
        // unchecked.
        if (p.Accept("voice")) {
            checkVoice = true;
            voice = p.Text("voice");
        } else if (p.Accept("no-voice")) {
            checkVoice = true;
        }
        p.End();
        return [=](Runner& r) { r.ExpectPlayer(model, checkVoice, voice); };
    }
    if (what == "active-hash") {
        std::string model = p.Text("model");
        p.End();
        return [=](Runner& r) { r.ExpectActiveHash(model); };
    }
    if (what == "companion") {
        std::string model = p.Text("model");
        Runner::CompanionCheck check;
        while (!p.AtEnd()) {
            if (p.Accept("mission")) {
                check.mission = true;
            } else if (p.Accept("group")) {
                check.group = true;
            } else if (p.Accept("voice")) {
                check.voice = true;
                check.voiceName = p.Text("voice");
            } else if (p.Accept("no-voice")) {
                check.voice = true;
            } else {
                p.Error("unknown companion check " + Quote(p.Peek().text));
            }
        }
        return [=](Runner& r) { r.ExpectCompanion(model, check); };
    }
    if (what == "menu") {
        Runner::MenuCheck check;
        if (p.Accept("hidden")) {
            check.shown = false;
            p.End();
            return [=](Runner& r) { r.ExpectMenu(check); };
        }
        if (!p.Accept("shown")) p.Error("expect menu hidden, or expect menu shown ...");
        while (!p.AtEnd()) {
            if (p.Accept("page")) {
                std::string page = p.Text("page");
                // Written as P/N, e.g. 2/5.
                if (std::sscanf(page.c_str(), "%d/%d", &check.pageNumber, &check.pages) != 2) p.Error("page is P/N");
                check.page = true;
            } else if (p.Accept("items")) {
                check.items = true;
                check.itemCount = p.Int("item count");
            } else if (p.Accept("selected")) {
                const Word& selected = p.Next("selected entry");
                // Only a bare none means no selection. A quoted "none" names a row called none.
                if (!selected.quoted && selected.text == "none") {
                    check.selectedNone = true;
                } else {
                    check.selected = true;
                    check.selectedName = selected.text;
                }
            } else if (p.Accept("highlight")) {
                check.highlight = p.Text("highlight colour");
            } else {
                p.Error("unknown menu check " + Quote(p.Peek().text));
            }
        }
        return [=](Runner& r) { r.ExpectMenu(check); };
    }
    if (what == "drawn-frames") {
        int count = p.Int("frame count");
        p.End();
        return [=](Runner& r) { r.ExpectDrawnFrames(count); };
    }
    if (what == "polls") {
        std::vector<int> keys = p.Keys();
        int count = p.Int("poll count");
        p.End();
        return [=](Runner& r) {
            // The same count is required of every key in the chord.
            for (int key : keys) r.ExpectPolls(key, count);
        };
    }
    if (what == "file") {
        std::string path = p.Text("path");
        std::string content = p.Text("content");
        p.End();
        return [=](Runner& r) { r.ExpectFile(path, content); };
    }
    if (what == "missing" || what == "dir") {
        std::string path = p.Text("path");
        p.End();
        if (what == "dir") return [=](Runner& r) { r.ExpectFolder(path); };
        return [=](Runner& r) { r.ExpectMissing(path); };
    }
    if (what == "model") {
        std::string name = p.Text("model");
        Runner::ModelCounts counts;
        while (!p.AtEnd()) {
            if (p.Accept("requests")) {
                counts.requests = p.Int("request count");
            } else if (p.Accept("releases")) {
                counts.releases = p.Int("release count");
            } else if (p.Accept("checks")) {
                counts.checks = p.Int("check count");
            } else {
                p.Error("unknown model check " + Quote(p.Peek().text));
            }
        }
        return [=](Runner& r) { r.ExpectModel(name, counts); };
    }
    if (what == "folder-lookups") {
        int count = p.Int("lookup count");
        p.End();
        return [=](Runner& r) { r.ExpectFolderLookups(count); };
    }
    if (what == "unregistered") {
        p.End();
        return [](Runner& r) { r.ExpectUnregistered(); };
    }
    if (what == "resources") {
        Runner::ResourceBounds bounds;
        while (!p.AtEnd()) {
            if (p.Accept("tls")) {
                bounds.tlsSlots = p.Int("TLS slots");
            } else if (p.Accept("handles")) {
                bounds.handles = p.Int("handles");
            } else if (p.Accept("heap-kb")) {
                bounds.heapKb = p.Int("heap KB");
            } else if (p.Accept("private-kb")) {
                bounds.privateKb = p.Int("private KB");
            } else if (p.Accept("image-kb")) {
                bounds.imageKb = p.Int("image KB");
            } else {
                p.Error("unknown resources check " + Quote(p.Peek().text));
            }
        }
        return [=](Runner& r) { r.ExpectResources(bounds); };
    }
    p.Error("unknown expectation " + Quote(what));
}

// Quoted words are always names, and bare words that are not option keywords are names too, so a
// model called male must be quoted. The options apply to every name on the line, wherever they
// stand: model a b female load 3 makes both female, each taking three frames to load.
Action ParseModel(Parser& p) {
    std::vector<std::string> names;
    Runner::ModelOptions o;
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
        } else if (p.Accept("invalid")) {
            o.valid = 0;
        } else if (p.Accept("valid")) {
            o.valid = 1;
        } else if (p.Accept("not-in-image")) {
            o.inImage = 0;
        } else if (p.Accept("in-image")) {
            o.inImage = 1;
        } else {
            names.push_back(p.Text("model"));
        }
    }
    if (names.empty()) p.Error("model needs a name");
    return [=](Runner& r) {
        for (const std::string& name : names) r.SetModel(name, o);
    };
}

// The first word chooses the directive. at and time parse the rest of the line as one more
// directive, so they nest, as in at 10 time run 5.
Action ParseDirective(Parser& p) {
    std::string verb = p.Text("directive");
    if (verb == "expect") return ParseExpectation(p);
    if (verb == "model") return ParseModel(p);
    if (verb == "ms-per-frame") {
        int ms = p.Int("milliseconds");
        p.End();
        // Applied when the step runs, not at parse time, so it takes effect at its place in the
        // scenario.
        return [=](Runner& r) { r.world().msPerFrame = static_cast<std::uint32_t>(ms); };
    }
    if (verb == "profile") {
        std::string mode = p.Text("profile mode");
        int length = 0;
        std::string folder;
        if (mode == "padded") {
            length = p.Int("length");
        } else if (mode == "folder") {
            folder = p.Text("folder name");
        } else if (mode != "normal" && mode != "missing" && mode != "empty") {
            p.Error("profile is normal, missing, empty, padded N or folder NAME");
        }
        p.End();
        return [=](Runner& r) { r.SetProfile(mode, length, folder); };
    }
    if (verb == "documents") {
        std::string mode = p.Text("documents mode");
        std::string path;
        if (mode == "moved") {
            path = p.Text("path");
        } else if (mode != "usual" && mode != "fails") {
            p.Error("documents is usual, fails or moved PATH");
        }
        p.End();
        return [=](Runner& r) { r.SetDocuments(mode, path); };
    }
    if (verb == "check") {
        std::string in;
        // in FOLDER must come right after check. Every word after that is a path argument for the
        // tool.
        if (p.Accept("in")) in = p.Text("folder");
        std::vector<std::string> paths = p.Rest();
        return [=](Runner& r) { r.RunCheck(in, paths); };
    }
    if (verb == "game") {
        std::string name = p.Text("game folder name");
        p.End();
        return [=](Runner& r) { r.SetGameFolder(name); };
    }
    if (verb == "addons") {
        // moved must come before the kind.
        const bool moved = p.Accept("moved");
        std::string kind = p.Text("addons kind");
        if (kind == "list") {
            std::string content = AddonListOf(p.Rest());
            return [=](Runner& r) {
                if (!r.AddonsFromCommandLine()) r.WriteAddonList(content, moved);
            };
        }
        if (kind == "text") {
            std::string content = p.Text("content");
            p.End();
            return [=](Runner& r) {
                if (!r.AddonsFromCommandLine()) r.WriteAddonList(content, moved);
            };
        }
        if (kind == "file") {
            std::string path = p.Text("path");
            p.End();
            return [=](Runner& r) {
                if (r.AddonsFromCommandLine()) return;
                std::string content;
                std::string source = r.ScenarioRelative(path);
                if (!ReadBytes(source, content)) r.Unusable("cannot read " + source);
                r.WriteAddonList(content, moved);
            };
        }
        if (kind == "none") {
            p.End();
            return [=](Runner& r) {
                if (!r.AddonsFromCommandLine()) r.RemoveAddonList(moved);
            };
        }
        p.Error("addons [moved] is list NAMES, text \"...\", file PATH or none");
    }
    if (verb == "file") {
        std::string path = p.Text("path");
        std::string content = p.Text("content");
        p.End();
        return [=](Runner& r) { r.WriteFileAt(path, content); };
    }
    if (verb == "dir" || verb == "remove") {
        std::string path = p.Text("path");
        p.End();
        if (verb == "dir") return [=](Runner& r) { r.MakeFolderAt(path); };
        return [=](Runner& r) { r.RemoveAt(path); };
    }
    if (verb == "thread") {
        p.End();
        return [](Runner& r) { r.SpawnThread(); };
    }
    if (verb == "load" || verb == "unload" || verb == "restart") {
        p.End();
        if (verb == "load") return [](Runner& r) { r.Load(); };
        if (verb == "restart") return [](Runner& r) { r.Restart(); };
        return [](Runner& r) { r.Unload(); };
    }
    if (verb == "reload") {
        int cycles = p.Int("number of reloads");
        int frames = 1;
        if (p.Accept("frames")) frames = p.Int("frames per load");
        // Int has already refused negatives; this refuses zero.
        if (cycles < 1 || frames < 1) p.Error("reload needs at least one cycle of at least one frame");
        p.End();
        return [=](Runner& r) {
            r.BeginStep();
            r.Reload(cycles, frames);
        };
    }
    if (verb == "resources") {
        if (!p.Accept("mark")) p.Error("resources mark");
        p.End();
        return [](Runner& r) { r.MarkResources(); };
    }
    if (verb == "snapshot") {
        std::string name = p.Text("snapshot name");
        // The name becomes a file in the output folder, so path separators and the characters
        // Windows forbids in file names are refused.
        if (name.find_first_of("\\/:*?\"<>|") != std::string::npos) p.Error("a snapshot name is a plain file name");
        p.End();
        return [=](Runner& r) { r.Snapshot(name); };
    }
    if (verb == "at") {
        int frame = p.Int("frame");
        Action then = p.AtEnd() ? Action() : ParseDirective(p);
        // Runs to the frame first and then the nested directive. A nested directive that runs
        // frames calls BeginStep again, so its own counts start from there.
        return [=](Runner& r) {
            r.BeginStep();
            r.RunUntil(frame);
            if (then) then(r);
        };
    }
    if (verb == "native-log") {
        bool on = p.Accept("on");
        if (!on && !p.Accept("off")) p.Error("native-log on or native-log off");
        p.End();
        return [=](Runner& r) { r.world().logCalls = on; };
    }
    if (verb == "time") {
        // The directive after it, on the host's clock: `make bench-wine` reads these lines.
        if (p.AtEnd()) p.Error("time needs a directive to time");
        Action then = ParseDirective(p);
        // The figure covers only the nested directive and is printed under the frame current after
        // it.
        return [=](Runner& r) {
            LARGE_INTEGER frequency, start, end;
            QueryPerformanceFrequency(&frequency);
            QueryPerformanceCounter(&start);
            then(r);
            QueryPerformanceCounter(&end);
            char text[48];
            std::snprintf(text, sizeof text, "time %.3f ms",
                          1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
            r.Print(r.world().frame, text);
        };
    }
    if (verb == "wait" || verb == "run") {
        int count = p.Int("frame count");
        // run N, run N frames and run N frame are all accepted. wait takes only the count.
        if (verb == "run" && !p.Accept("frames")) p.Accept("frame");
        p.End();
        return [=](Runner& r) {
            r.BeginStep();
            r.Frames(count);
        };
    }
    if (verb == "key") {
        bool down;
        if (p.Accept("down")) {
            down = true;
        } else if (p.Accept("up")) {
            down = false;
        } else {
            p.Error("key down KEYS or key up KEYS");
        }
        std::vector<int> keys = p.Keys();
        p.End();
        return [=](Runner& r) { r.SetKeys(keys, down); };
    }
    if (verb == "hold") {
        std::vector<int> keys = p.Keys();
        int count = p.Int("frame count");
        p.End();
        // The keys go down before BeginStep, so polls and drawn frames count only the held frames.
        // They come up after the last one.
        return [=](Runner& r) {
            r.SetKeys(keys, true);
            r.BeginStep();
            r.Frames(count);
            r.SetKeys(keys, false);
        };
    }
    if (verb == "press") {
        std::vector<int> keys = p.Keys();
        int times = p.AtEnd() ? 1 : p.Int("number of presses");
        p.End();
        // Each press holds the keys for one frame and then releases them, so no frame runs with
        // them up between two presses. Without a count it presses once.
        return [=](Runner& r) {
            r.BeginStep();
            for (int i = 0; i < times; ++i) {
                r.SetKeys(keys, true);
                r.Frames(1);
                r.SetKeys(keys, false);
            }
        };
    }
    p.Error("unknown directive " + Quote(verb));
}

// Splits on \n and drops one trailing \r, so CRLF files read the same. Line numbers count every
// line, but blank and comment-only lines give no step. A final \n ends the text without adding one
// more line.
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
        Line line{number, {}};
        // This parser exists only to carry the line number into Tokenize's errors; a second one
        // reads the words.
        Parser tokens(line, name);
        line.words = Tokenize(text, tokens);
        if (line.words.empty()) continue;
        Parser p(line, name);
        steps.push_back(Step{number, ParseDirective(p)});
    }
    return steps;
}

// Cuts at the last backslash or slash, so either separator works.
std::string BaseName(const std::string& path) {
    std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

// Every step is parsed before the Runner is built, so a bad line leaves the world untouched. A
// Stop from the Runner's constructor finds no runner and skips Finish, and any other Stop finishes
// the runner first. stdout is flushed before the message goes to stderr, so the message follows
// the transcript.
int RunScenario(const ScenarioOptions& options) {
    const std::string name = BaseName(options.scenarioPath);
    std::string content;
    if (!ReadBytes(options.scenarioPath, content)) {
        std::fprintf(stderr, "cannot read the scenario %s\n", options.scenarioPath.c_str());
        return ScenarioUnusable;
    }
    std::unique_ptr<Runner> runner;
    try {
        std::vector<Step> steps = ParseScenario(content, name);
        runner.reset(new Runner(options, name));
        runner->Run(steps);
        runner->Finish();
    } catch (const Stop& stop) {
        if (runner) runner->Finish();
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", stop.message.c_str());
        std::fflush(stderr);
        return stop.code;
    }
    return ScenarioPassed;
}

}  // namespace host
