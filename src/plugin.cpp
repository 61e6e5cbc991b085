/*
 * Registers the script loop as the library loads and unregisters it at unload; the loop builds the
 * skin catalogue once, then each frame reads menu input, runs the respawn and companion watches,
 * draws the menu if it is open, and yields.
 */
#include "plugin.h"

#include "actions/companions.h"
#include "actions/respawn.h"
#include "actions/story_notice.h"
#include "catalogue/catalogue_build.h"
#include "menu/menu_draw.h"
#include "menu/menu_input.h"

namespace {

// Destroyed with the other statics, after the entry has unregistered the script.
struct RuntimeMemory {
    ~RuntimeMemory() { ReleaseRuntimeMemory(); }
} runtimeMemory;

}  // namespace

void ScriptMain() {
    ForgetStoryNotice();
    BuildSkinCatalogue();
    for (;;) {
        HandleMenuInput();
        WatchRespawn();
        WatchCompanions();
        if (Menu.menuOpen) DrawMenu();
        scriptWait(0);
    }
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        scriptRegister(module, ScriptMain);
    } else if (reason == DLL_PROCESS_DETACH) {
        scriptUnregister(module);
    }
    return TRUE;
}
