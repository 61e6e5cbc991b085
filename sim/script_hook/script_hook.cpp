// The seven script hook functions, over the simulated game.
#include <cstring>

#include "../../src/runtime/platform.h"
#include "sim/world.h"

// Every call is logged, and the latest one replaces the registered module and script. Nothing runs
// until StartScript is called.
extern "C" void scriptRegister(HMODULE module, void (*scriptMain)()) {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    w.registerCalls.push_back(module);
    w.registeredModule = module;
    w.registeredScript = scriptMain;
}

extern "C" void scriptUnregister(HMODULE module) {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    w.unregisterCalls.push_back(module);
    // Unregistering any other module is only logged.
    if (module == w.registeredModule) {
        sim::StopScript();
        w.registeredModule = nullptr;
        w.registeredScript = nullptr;
    }
}

extern "C" void scriptWait(DWORD time) {
    {
        sim::SimScope scope;
        sim::World& w = sim::TheWorld();
        // The violation is only recorded; the wait still counts and still yields.
        if (w.nativeOpen) w.Violation("scriptWait while a native is open");
        ++w.waits;
        if (time != 0) ++w.nonZeroWaits;
        if (!sim::OnScriptFibre()) {
            // Called straight from a test: the frame simply passes.
            w.EndFrame();
            return;
        }
    }
    sim::YieldToGame();
}

extern "C" void nativeInit(std::uint64_t hash) {
    sim::SimScope scope;
    sim::BeginNative(hash);
}

extern "C" void nativePush64(std::uint64_t value) {
    sim::SimScope scope;
    sim::PushNativeArg(value);
}

extern "C" std::uint64_t* nativeCall() {
    sim::SimScope scope;
    return sim::CallNative();
}

extern "C" std::uint8_t* getScriptHandleBaseAddress(int handle) {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    sim::Ped* ped = w.FindPed(handle);
    if (ped == nullptr || !ped->exists || !ped->hasObject) return nullptr;
    // On each call the model record pointer, or null when the ped is set to have none, is written
    // into the object at offset 0x20.
    std::uint8_t* record = ped->nullModelRecord ? nullptr : ped->modelRecord;
    std::memcpy(ped->object + 0x20, &record, sizeof record);
    return ped->object;
}
