// The script fibre on Windows: a Win32 fiber, resumed once per frame from the game's fiber.
#include <windows.h>

#include "sim/world.h"

namespace sim {
namespace {

LPVOID gameFibre = nullptr;
LPVOID scriptFibre = nullptr;
bool running = false;
bool onFibre = false;

void SwitchToScript() {
    if (gameFibre == nullptr) gameFibre = IsThreadAFiber() ? GetCurrentFiber() : ConvertThreadToFiber(nullptr);
    onFibre = true;
    SwitchToFiber(scriptFibre);
    onFibre = false;
}

VOID CALLBACK ScriptEntry(LPVOID) {
    void (*script)() = TheWorld().registeredScript;
    if (script != nullptr) script();
    // ScriptMain never returns; a script that does simply ends. A fiber must not return.
    running = false;
    for (;;) YieldToGame();
}

}  // namespace

void StartScript() {
    SimScope scope;
    StopScript();
    if (TheWorld().registeredScript == nullptr) return;
    // CreateFiber's size is only the first commit; the reserve is what bounds the stack.
    scriptFibre = CreateFiberEx(ScriptFibreStackBytes, ScriptFibreStackBytes, 0, ScriptEntry, nullptr);
    running = scriptFibre != nullptr;
}

bool ScriptRunning() { return running; }
bool OnScriptFibre() { return onFibre; }

void StopScript() {
    running = false;
    // The fibre is abandoned where it stands, as the script hook does; it cannot delete itself.
    if (scriptFibre != nullptr && !onFibre) {
        DeleteFiber(scriptFibre);
        scriptFibre = nullptr;
    }
}

void YieldToGame() { SwitchToFiber(gameFibre); }

void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (running) SwitchToScript();
        TheWorld().EndFrame();
    }
}

}  // namespace sim
