// The directives that drive the plugin and the game: the library, time and keys, the check.
#include "scenario_directives.h"

#include <cstdio>
#include <cstring>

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

// Each row's parse runs once, when the scenario is read, and checks the rest of its line. The
// Action it returns runs later, when its turn comes. The lambdas capture the values read by copy,
// so no Action refers back to the Parser.
const Directive Rows[] = {
    // --- the library
    {"load", "load", [](Parser& p) -> Action {
         // Load, unload and restart take no words, and End refuses any extra word after them.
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
         // Frames per load default to 1, so "reload 50 frames 3" asks Reload for 50 cycles of 3
         // frames each, and "reload 50" for 50 cycles of 1 frame.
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
         // `resources` is accepted only in the form `resources mark`; any other form gets the
         // usage message.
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
         // After the count, "frames", "frame" or nothing is accepted: "run 10 frames", "run 1
         // frame" and "run 10" all run the same frames as wait.
         if (!p.Accept("frames")) p.Accept("frame");
         p.End();
         return [=](Runner& r) {
             BeginStep(r);
             Frames(r, count);
         };
     }},
    {"at", "at N [DIRECTIVE]", [](Parser& p) -> Action {
         const int frame = p.Int("frame");
         // Whatever follows the frame is parsed as a whole directive of its own, so "at 120 wait
         // 5" runs until frame 120 and then waits 5 frames. With nothing after the frame, the
         // Action is empty and the `if (then)` check skips it.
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
         // The switch happens when the step's turn comes, not while the scenario is read, so the
         // logging covers only the frames after that line.
         return [=](Runner&) { sim::TheWorld().logCalls = on; };
     }},
    {"time", "time DIRECTIVE", [](Parser& p) -> Action {
         if (p.AtEnd()) p.Error("time needs a directive to time");
         // The timed directive is parsed here, and Time receives its Action to run.
         const Action then = ParseDirective(p);
         return [=](Runner& r) { Time(r, then); };
     }},
    {"key", "key down | up KEYS", [](Parser& p) -> Action {
         const bool down = p.Accept("down");
         if (!down && !p.Accept("up")) p.Usage();
         const std::vector<int> keys = p.Keys();
         p.End();
         return [=](Runner& r) { SetKeys(r, keys, down); };
     }},
    {"hold", "hold KEYS N", [](Parser& p) -> Action {
         const std::vector<int> keys = p.Keys();
         const int frames = OnlyInt(p, "frame count");
         return [=](Runner& r) { Hold(r, keys, frames); };
     }},
    {"press", "press KEYS [TIMES | until \"NAME\"]", [](Parser& p) -> Action {
         const std::vector<int> keys = p.Keys();
         if (p.Accept("until")) {
             const std::string name = Only(p, "the row to select");
             return [=](Runner& r) { PressUntilSelected(r, keys, name); };
         }
         // Without a count, keys are pressed once. The `until` form takes the name of one row and
         // then requires the line's end.
         const int times = p.AtEnd() ? 1 : OnlyInt(p, "number of presses");
         return [=](Runner& r) { Press(r, keys, times); };
     }},
    {"foreground", "foreground game | other | none", [](Parser& p) -> Action {
         // The initial Game holds only when "game" is given. A missing or unknown word falls
         // through every Accept to Usage.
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
         // Separators and the other characters Windows refuses in a file name are rejected, so a
         // snapshot name stays one plain file name.
         if (name.find_first_of("\\/:*?\"<>|") != std::string::npos) p.Error("a snapshot name is a plain file name");
         return [=](Runner& r) { Snapshot(r, name); };
     }},

    // --- the players' add-on check
    {"check", "check [exit N] [from PATH] [in PATH] [ARG...]", [](Parser& p) -> Action {
         CheckCall call;
         // The keywords are read only in the order exit, from, in, and only before the arguments.
         // In "check in X exit 1", the words "exit" and "1" become path arguments. In "check exit
         // 1 from tools -v out.txt", exit is 1, from is "tools", "-v" is Bare and "out.txt" is a
         // Path.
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
             // A word starting with '-' or '/' is an option and stays unresolved. `typed` and
             // `unquoted` mark the forms that cannot be told from the word alone.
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
         // `as-enhanced` may follow the path, and End then refuses anything after it.
         const bool asEnhanced = p.Accept("as-enhanced");
         p.End();
         return [=](Runner& r) { LockFile(r, path, asEnhanced); };
     }},
    {"unlock", "unlock PATH", [](Parser& p) -> Action {
         const std::string path = Only(p, "path");
         return [=](Runner& r) { UnlockFile(r, path); };
     }},
};

}  // namespace

// The driving directives' table, built from Rows, is one of the three that ParseDirective looks a
// line's first word up in.
const DirectiveTable DrivingDirectives = sim::TableOf(Rows);

}  // namespace host
