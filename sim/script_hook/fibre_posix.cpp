// The script fibre on POSIX: a ucontext with its own stack, resumed once per frame.
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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

ucontext_t gameContext;
ucontext_t scriptContext;
char* scriptStack = nullptr;
bool running = false;
bool onFibre = false;
#if defined(SIM_ASAN)
void* fakeStack = nullptr;
const void* gameStackBottom = nullptr;
std::size_t gameStackSize = 0;
#endif

void SwitchToScript() {
#if defined(SIM_ASAN)
    __sanitizer_start_switch_fiber(&fakeStack, scriptStack, ScriptFibreStackBytes);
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

// With a page below it that nothing may touch, so that a script running deeper stops there at once
// instead of writing over whatever lies under its stack.
char* NewScriptStack() {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* block = mmap(nullptr, page + ScriptFibreStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED || mprotect(block, page, PROT_NONE) != 0) {
        std::perror("the script fibre's stack");
        std::abort();
    }
    char* stack = static_cast<char*>(block) + page;
#if defined(SIM_VALGRIND)
    // So that valgrind takes the switch to the fibre for a change of stack, not a huge frame.
    VALGRIND_STACK_REGISTER(stack, stack + ScriptFibreStackBytes);
#endif
    return stack;
}

}  // namespace

void StartScript() {
    SimScope scope;
    StopScript();
    if (TheWorld().registeredScript == nullptr) return;
    if (scriptStack == nullptr) scriptStack = NewScriptStack();
    getcontext(&scriptContext);
    scriptContext.uc_stack.ss_sp = scriptStack;
    scriptContext.uc_stack.ss_size = ScriptFibreStackBytes;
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
