#include "scenario_parse.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "files.h"
#include "import_timing.h"
#include "scenario_runner.h"
#include "scenario_tokens.h"
#include "sim/player_files.h"
#include "sim/wide.h"

namespace host {
namespace {

struct Line {
    int number;
    std::vector<Word> words;
};

class Parser {
public:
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
    bool Accept(const char* keyword) {
        if (AtEnd() || Peek().quoted || Peek().text != keyword) return false;
        ++next_;
        return true;
    }
    int Int(const char* what) {
        std::string text = Text(what);
        char* end = nullptr;
        long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || value < 0 || value > 100000000) Error(std::string("bad ") + what + ": " + text);
        return static_cast<int>(value);
    }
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
    std::vector<std::string> Rest() {
        std::vector<std::string> out;
        while (!AtEnd()) out.push_back(Next("").text);
        return out;
    }
    void End() const {
        if (!AtEnd()) Error("unexpected " + Quote(Peek().text));
    }

private:
    const Line& line_;
    std::string name_;
    std::size_t next_ = 0;
};

Action ParseDirective(Parser& p);

// A UTF-8 text as UTF-16 bytes, little-endian, after a byte-order mark.
std::string Utf16Bytes(const std::string& text) {
    const std::wstring wide = sim::Utf16(text);
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : wide) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8 & 0xFF);
    }
    return bytes;
}

std::string ParseFace(Parser& p) {
    std::string face = p.Text("face");
    if (face != "male" && face != "female" && face != "mixed" && face != "none") {
        p.Error("a face is male, female, mixed or none, not " + Quote(face));
    }
    return face;
}

Action ParseExpectation(Parser& p) {
    std::string what = p.Text("what to expect");
    if (what == "feed" || what == "sounds" || what == "rows" || what == "companions") {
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
        if (p.Accept("voice")) {
            checkVoice = true;
            voice = p.Text("voice");
        } else if (p.Accept("no-voice")) {
            checkVoice = true;
        }
        std::string face;
        if (p.Accept("face")) face = ParseFace(p);
        p.End();
        return [=](Runner& r) { r.ExpectPlayer(model, checkVoice, voice, face); };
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
            } else if (p.Accept("face")) {
                check.face = ParseFace(p);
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
                if (std::sscanf(page.c_str(), "%d/%d", &check.pageNumber, &check.pages) != 2) p.Error("page is P/N");
                check.page = true;
            } else if (p.Accept("items")) {
                check.items = true;
                check.itemCount = p.Int("item count");
            } else if (p.Accept("selected")) {
                const Word& selected = p.Next("selected entry");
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
            for (int key : keys) r.ExpectPolls(key, count);
        };
    }
    if (what == "file") {
        std::string path = p.Text("path");
        std::string content = p.Text("content");
        bool untouched = p.Accept("untouched");
        p.End();
        return [=](Runner& r) { r.ExpectFile(path, content, untouched); };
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
    if (what == "opens") {
        std::string path = p.Text("path");
        int count = p.Int("open count");
        p.End();
        return [=](Runner& r) { r.ExpectOpens(path, count); };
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

Action ParseDirective(Parser& p) {
    std::string verb = p.Text("directive");
    if (verb == "expect") return ParseExpectation(p);
    if (verb == "model") return ParseModel(p);
    if (verb == "ms-per-frame") {
        int ms = p.Int("milliseconds");
        p.End();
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
        Runner::CheckCall call;
        if (p.Accept("exit")) call.exitCode = static_cast<unsigned long>(p.Int("exit code"));
        if (p.Accept("from")) call.from = p.Text("folder");
        if (p.Accept("in")) call.in = p.Text("folder");
        while (!p.AtEnd()) {
            if (p.Accept("typed")) {
                call.arguments.push_back({p.Text("folder"), CheckArgument::TypedFolder});
                continue;
            }
            const std::string argument = p.Text("argument");
            const bool option = argument[0] == '-' || argument[0] == '/';
            call.arguments.push_back({argument, option ? CheckArgument::Bare : CheckArgument::Path});
        }
        return [=](Runner& r) { r.RunCheck(call); };
    }
    if (verb == "lock" || verb == "unlock") {
        std::string path = p.Text("path");
        p.End();
        if (verb == "lock") return [=](Runner& r) { r.LockFile(path); };
        return [=](Runner& r) { r.UnlockFile(path); };
    }
    if (verb == "game") {
        std::string name = p.Text("game folder name");
        p.End();
        return [=](Runner& r) { r.SetGameFolder(name); };
    }
    if (verb == "addons") {
        // Where the list goes: the profile's Documents, the folder the lookup answers, or any path.
        const bool moved = p.Accept("moved");
        std::string at;
        if (!moved && p.Accept("at")) at = p.Text("path");
        // As Notepad saves "Unicode": UTF-16, little-endian, with a byte-order mark.
        const bool utf16 = p.Accept("utf16");
        const bool reformatted = p.Accept("reformatted");
        auto write = [=](Runner& r, const std::string& content) {
            if (r.AddonsFromCommandLine()) return;
            const std::string bytes = utf16 ? Utf16Bytes(content) : content;
            if (at.empty()) {
                r.WriteAddonList(bytes, moved);
            } else {
                r.WriteFileAt(at, bytes);
            }
        };
        std::string kind = p.Text("addons kind");
        if (kind == "list") {
            std::string content = sim::AddonListText(
                p.Rest(), reformatted ? sim::AddonLayout::Reformatted : sim::AddonLayout::RecordPerLine);
            return [=](Runner& r) { write(r, content); };
        }
        if (kind == "text") {
            // Parts one after the other; repeat N "TEXT" stands for N copies.
            std::string content;
            while (!p.AtEnd()) {
                if (p.Accept("repeat")) {
                    int times = p.Int("repeat count");
                    std::string part = p.Text("text to repeat");
                    for (int i = 0; i < times; ++i) content += part;
                } else {
                    content += p.Text("content");
                }
            }
            return [=](Runner& r) { write(r, content); };
        }
        if (kind == "file") {
            std::string path = p.Text("path");
            p.End();
            return [=](Runner& r) {
                std::string content;
                std::string source = r.ScenarioRelative(path);
                if (!ReadBytes(source, content)) r.Unusable("cannot read " + source);
                write(r, content);
            };
        }
        if (kind == "none") {
            p.End();
            return [=](Runner& r) {
                if (r.AddonsFromCommandLine()) return;
                if (at.empty()) {
                    r.RemoveAddonList(moved);
                } else {
                    r.RemoveAt(at);
                }
            };
        }
        if (reformatted) p.Error("addons reformatted takes a list of names");
        p.Error("addons [moved | at PATH] [utf16] [reformatted] is list NAMES, text \"...\"..., file PATH or none");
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
        if (name.find_first_of("\\/:*?\"<>|") != std::string::npos) p.Error("a snapshot name is a plain file name");
        p.End();
        return [=](Runner& r) { r.Snapshot(name); };
    }
    if (verb == "at") {
        int frame = p.Int("frame");
        Action then = p.AtEnd() ? Action() : ParseDirective(p);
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
        return [=](Runner& r) {
            LARGE_INTEGER frequency, start, end;
            QueryPerformanceFrequency(&frequency);
            ClearImportTimes();
            QueryPerformanceCounter(&start);
            then(r);
            QueryPerformanceCounter(&end);
            char text[48];
            std::snprintf(text, sizeof text, "time %.3f ms",
                          1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
            r.Print(r.world().frame, text);
            const std::string imports = ImportTimes();
            if (!imports.empty()) r.Print(r.world().frame, "time in imports: " + imports);
        };
    }
    if (verb == "wait" || verb == "run") {
        int count = p.Int("frame count");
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
        Line line{number, Tokenize(text, name, number)};
        if (line.words.empty()) continue;
        Parser p(line, name);
        steps.push_back(Step{number, ParseDirective(p)});
    }
    return steps;
}

}  // namespace host
