// The script fibre on POSIX: a ucontext with its own stack, resumed once per frame.
#include <ucontext.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sim/world.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIM_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SIM_ASAN 1
#endif
#if defined(SIM_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(__has_include)
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define SIM_VALGRIND 1
#endif
#endif

namespace sim {
namespace {

const std::size_t FibreStackSize = 1 << 20;

ucontext_t gameContext;
ucontext_t scriptContext;
std::vector<char>* scriptStack = nullptr;
bool running = false;
bool onFibre = false;
#if defined(SIM_ASAN)
void* fakeStack = nullptr;
const void* gameStackBottom = nullptr;
std::size_t gameStackSize = 0;
#endif

void SwitchToScript() {
#if defined(SIM_ASAN)
    __sanitizer_start_switch_fiber(&fakeStack, scriptStack->data(), scriptStack->size());
#endif
    onFibre = true;
    swapcontext(&gameContext, &scriptContext);
    onFibre = false;
#if defined(SIM_ASAN)
    __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
#endif
}

void ScriptEntry() {
#if defined(SIM_ASAN)
    __sanitizer_finish_switch_fiber(nullptr, &gameStackBottom, &gameStackSize);
#endif
    void (*script)() = TheWorld().registeredScript;
    if (script != nullptr) script();
    // ScriptMain never returns; a test script that does simply ends.
    running = false;
    YieldToGame();
}

}  // namespace

void StartScript() {
    SimScope scope;
    StopScript();
    if (TheWorld().registeredScript == nullptr) return;
    if (scriptStack == nullptr) {
        scriptStack = new std::vector<char>(FibreStackSize);
#if defined(SIM_VALGRIND)
        // So that valgrind takes the switch to the fibre for a change of stack, not a huge frame.
        VALGRIND_STACK_REGISTER(scriptStack->data(), scriptStack->data() + scriptStack->size());
#endif
    }
    getcontext(&scriptContext);
    scriptContext.uc_stack.ss_sp = scriptStack->data();
    scriptContext.uc_stack.ss_size = scriptStack->size();
    scriptContext.uc_link = nullptr;
    makecontext(&scriptContext, ScriptEntry, 0);
    running = true;
}

bool ScriptRunning() { return running; }
bool OnScriptFibre() { return onFibre; }

void StopScript() { running = false; }

void YieldToGame() {
#if defined(SIM_ASAN)
    void* save = nullptr;
    __sanitizer_start_switch_fiber(&save, gameStackBottom, gameStackSize);
#endif
    swapcontext(&scriptContext, &gameContext);
#if defined(SIM_ASAN)
    __sanitizer_finish_switch_fiber(save, &gameStackBottom, &gameStackSize);
#endif
}

void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (running) SwitchToScript();
        TheWorld().EndFrame();
    }
}

}  // namespace sim
