// The natives that the plugin calls, each over the simulated world, and the script hook's
// protocol for calling one: nativeInit, nativePush64 for each argument, nativeCall.
#include <cstdio>
#include <cstring>

#include "native_handlers.h"

namespace sim {
namespace {

// Each concern keeps its natives in a table of its own file.
const NativeGroup* const Groups[] = {&ScreenNatives, &ModelNatives, &PedNatives, &WeaponNatives, &HealthNatives,
                                     &OutfitNatives, &MomentNatives};

// Scans the groups in Groups order and returns the first row with the hash, so an earlier table
// shadows a later duplicate. Returns nullptr when none matches. The pointer points into a static
// table.
const NativeInfo* FindNative(std::uint64_t hash) {
    for (const NativeGroup* group : Groups) {
        for (const NativeInfo& n : *group) {
            if (n.hash == hash) return &n;
        }
    }
    return nullptr;
}

}  // namespace

// Copies each row's hash, name and kinds, group by group and row by row, leaving out the handlers.
std::vector<NativeSignature> NativeTable() {
    std::vector<NativeSignature> table;
    for (const NativeGroup* group : Groups) {
        for (const NativeInfo& n : *group) table.push_back({n.hash, n.name, n.kinds});
    }
    return table;
}

// Yields "" for an unknown hash, never null, so violation messages still build.
const char* NativeName(std::uint64_t hash) {
    const NativeInfo* n = FindNative(hash);
    return n ? n->name : "";
}

// Exact, case-sensitive match on the name; returns 0 when no row has it.
std::uint64_t NativeHashByName(const std::string& name) {
    for (const NativeGroup* group : Groups) {
        for (const NativeInfo& n : *group) {
            if (name == n.name) return n.hash;
        }
    }
    return 0;
}

// Formats each argument by its kind letter, and as 'i' past the end of kinds or for an unknown
// hash. Kind 'b' also prints as an int. For example, kinds "iiih" with slots 7, 150, 0, 31 give
// "SET_ENTITY_HEALTH(7, 150, 0, 0x0000001F)".
std::string Describe(const NativeCall& call) {
    const NativeInfo* info = FindNative(call.hash);
    std::string out = call.name;
    out += '(';
    std::size_t text = 0;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i) out += ", ";
        char kind = info && i < std::strlen(info->kinds) ? info->kinds[i] : 'i';
        char buffer[64];
        switch (kind) {
        case 'f': std::snprintf(buffer, sizeof buffer, "%.9g", SlotFloat(call.args[i])); out += buffer; break;
        case 'h': std::snprintf(buffer, sizeof buffer, "0x%08X", H(call.args[i])); out += buffer; break;
        // CallNative records a text only for each 't' argument, in argument order, so this counter
        // pairs them up. A missing text prints as "".
        case 't': out += '"'; out += text < call.texts.size() ? call.texts[text++] : ""; out += '"'; break;
        case 'p': out += "&ped"; break;
        default: std::snprintf(buffer, sizeof buffer, "%d", I(call.args[i])); out += buffer; break;
        }
    }
    out += ')';
    return out;
}

// Opening a call while another is open reports it, then replaces the open hash; the earlier call
// is dropped unrun.
void BeginNative(std::uint64_t hash) {
    World& w = TheWorld();
    if (w.nativeOpen) {
        w.Violation(std::string("nativeInit(") + NativeName(hash) + ") while " + NativeName(w.openHash) +
                    " is still open");
    }
    w.nativeOpen = true;
    w.openHash = hash;
    w.pushedCount = 0;
}

void PushNativeArg(std::uint64_t value) {
    World& w = TheWorld();
    if (!w.nativeOpen) {
        w.Violation("nativePush64 without nativeInit");
        return;
    }
    // Pushes past the slot count are reported and discarded.
    if (w.pushedCount == World::NativeSlots) {
        w.Violation("nativePush64 past the " + std::to_string(World::NativeSlots) + " argument slots");
        return;
    }
    w.nativeSlots[w.pushedCount++] = value;
}

// Every path returns nativeSlots, so the caller always gets a readable result pointer. nativeOpen
// is cleared before any check, so even a rejected call closes.
std::uint64_t* CallNative() {
    World& w = TheWorld();
    if (!w.nativeOpen) {
        w.Violation("nativeCall without nativeInit");
        return w.nativeSlots;
    }
    w.nativeOpen = false;
    const NativeInfo* info = FindNative(w.openHash);
    if (info == nullptr) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "unknown native hash 0x%016llX",
                      static_cast<unsigned long long>(w.openHash));
        w.Violation(buffer);
        return w.nativeSlots;
    }
    // The length of kinds is the argument count; "" takes none.
    const std::size_t expected = std::strlen(info->kinds);
    const std::size_t pushed = w.pushedCount;
    if (pushed != expected) {
        w.Violation(std::string(info->name) + " called with " + std::to_string(pushed) + " arguments, takes " +
                    std::to_string(expected));
        // The game runs it all the same, on whatever the slots hold; a stale address would crash it.
        for (std::size_t i = pushed; i < expected; ++i) {
            // Only a missing address argument stops the call. Missing value arguments run on
            // whatever the slots still hold.
            if (info->kinds[i] == 't' || info->kinds[i] == 'p') return w.nativeSlots;
        }
    }
    NativeCall record;
    for (std::size_t i = 0; i < expected && i < pushed; ++i) {
        const std::uint64_t slot = w.nativeSlots[i];
        const char kind = info->kinds[i];
        // A null address stops the call before the handler runs. Stray upper bits on a value
        // argument are only reported, and the call goes on.
        if ((kind == 't' || kind == 'p') && slot == 0) {
            w.Violation(std::string(info->name) + ": null address in argument " + std::to_string(i + 1));
            return w.nativeSlots;
        }
        if (kind != 't' && kind != 'p' && (slot >> 32) != 0) {
            w.Violation(std::string(info->name) + ": argument " + std::to_string(i + 1) +
                        " has its upper 32 bits set");
        }
        if (kind == 'b' && slot > 1) w.Violation(std::string(info->name) + ": BOOL argument not 0 or 1");
        if (w.logCalls && kind == 't') record.texts.push_back(T(slot));
    }
    if (w.logCalls) {
        record.hash = info->hash;
        record.name = info->name;
        // Records the slots as pushed, which may be more or fewer than the native takes.
        record.args.assign(w.nativeSlots, w.nativeSlots + pushed);
        record.frame = w.frame;
        w.calls.push_back(std::move(record));
    }
    // The native reads its arguments before it writes its result over them.
    std::uint64_t args[World::NativeSlots];
    std::memcpy(args, w.nativeSlots, sizeof args);
    info->handler(w, args, w.nativeSlots);
    return w.nativeSlots;
}

}  // namespace sim
