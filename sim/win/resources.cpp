/*
 * Measures what the current process holds, so that a caller can compare two measurements: TLS
 * slots in use, open handles, bytes in busy heap blocks, and committed private and image memory.
 * Each figure comes from probing the live process rather than from asking for a count. While a
 * measurement runs it takes and gives back TLS slots and locks each heap in turn.
 */
#include "resources.h"

#include <windows.h>

namespace host {
namespace {

// 64 slots plus 1,024 expansion slots, on Windows and on Wine.
const int TlsSlotCount = 1088;

// Takes every free slot until TlsAlloc fails, then frees them all. The slots in use are the total
// less those it could take, so taking 1,080 means 8 are in use.
int TlsSlotsInUse() {
    static DWORD taken[TlsSlotCount];
    int free = 0;
    while (free < TlsSlotCount) {
        DWORD slot = TlsAlloc();
        if (slot == TLS_OUT_OF_INDEXES) break;
        taken[free++] = slot;
    }
    for (int i = 0; i < free; ++i) TlsFree(taken[i]);
    return TlsSlotCount - free;
}

// GetProcessHandleCount answers 0 under Wine, so every handle value is tried instead; handles are
// multiples of 4, handed out lowest first.
int OpenHandles() {
    int count = 0;
    DWORD flags;
    for (ULONG_PTR value = 4; value < (1u << 16); value += 4) {
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    }
    return count;
}

long long HeapBytesInUse() {
    HANDLE heaps[64];
    DWORD count = GetProcessHeaps(64, heaps);
    if (count > 64) count = 64;
    long long bytes = 0;
    for (DWORD i = 0; i < count; ++i) {
        // A heap that cannot be locked is left out of the total. The lock stops the heap from
        // changing while it is walked.
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return bytes;
}

}  // namespace

ProcessResources MeasureProcessResources() {
    ProcessResources r;
    r.tlsSlots = TlsSlotsInUse();
    r.handles = OpenHandles();
    r.heapBytes = HeapBytesInUse();
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const char* address = static_cast<const char*>(system.lpMinimumApplicationAddress);
    MEMORY_BASIC_INFORMATION region;
    // Each query answers for the region at the address, and the next query starts just past that
    // region. Regions are therefore visited once each, from the lowest address up.
    while (address < system.lpMaximumApplicationAddress && VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) r.privateBytes += region.RegionSize;
        if (region.State == MEM_COMMIT && region.Type == MEM_IMAGE) r.imageBytes += region.RegionSize;
        address = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    }
    return r;
}

}  // namespace host
