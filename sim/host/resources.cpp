#include "resources.h"

#include <windows.h>

#include <cstdio>

#include "files.h"

namespace host {
namespace {

// 64 slots plus 1,024 expansion slots, on Windows and on Wine.
const int TlsSlotCount = 1088;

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

const DWORD MaxHeaps = 256;
const int MaxHeapRegions = 4096;

// Where the heaps' own regions begin: memory a heap keeps committed there is the allocator's to
// place, and where it lands moves with every path's length; what leaks into a heap shows in its
// busy bytes instead.
const void* heapRegions[MaxHeapRegions];
int heapRegionCount = 0;

bool InHeapRegion(const void* allocationBase) {
    for (int i = 0; i < heapRegionCount; ++i) {
        if (heapRegions[i] == allocationBase) return true;
    }
    return false;
}

void NoteHeapRegion(const void* inside, std::string& unmeasured) {
    MEMORY_BASIC_INFORMATION region;
    if (VirtualQuery(inside, &region, sizeof region) != sizeof region) return;
    if (InHeapRegion(region.AllocationBase)) return;
    if (heapRegionCount == MaxHeapRegions) {
        unmeasured = "the heaps' regions: more than the " + std::to_string(MaxHeapRegions) + " this measure holds";
        return;
    }
    heapRegions[heapRegionCount++] = region.AllocationBase;
}

// Every heap, or a name for the one that could not be walked whole: a heap skipped would hide
// whatever leaks into it.
long long HeapBytesInUse(std::string& unmeasured) {
    static HANDLE heaps[MaxHeaps];
    DWORD count = GetProcessHeaps(MaxHeaps, heaps);
    if (count == 0 || count > MaxHeaps) {
        unmeasured = count == 0 ? "the process's heaps: GetProcessHeaps failed: " + WindowsErrorText(GetLastError())
                                : std::to_string(count) + " heaps, more than the " + std::to_string(MaxHeaps) +
                                      " this measure holds";
        return 0;
    }
    long long bytes = 0;
    for (DWORD i = 0; i < count && unmeasured.empty(); ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "heap %lu of %lu (0x%llx)", static_cast<unsigned long>(i + 1),
                      static_cast<unsigned long>(count), static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(heaps[i])));
        if (!HeapLock(heaps[i])) {
            unmeasured = std::string(name) + ": HeapLock failed: " + WindowsErrorText(GetLastError());
            break;
        }
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
            if (entry.wFlags & PROCESS_HEAP_REGION) NoteHeapRegion(entry.lpData, unmeasured);
        }
        const DWORD stopped = GetLastError();
        HeapUnlock(heaps[i]);
        if (stopped != ERROR_NO_MORE_ITEMS) {
            unmeasured = std::string(name) + ": HeapWalk stopped part way: " + WindowsErrorText(stopped);
        }
    }
    return bytes;
}

}  // namespace

ProcessResources MeasureProcessResources() {
    ProcessResources r;
    r.tlsSlots = TlsSlotsInUse();
    r.handles = OpenHandles();
    heapRegionCount = 0;
    r.heapBytes = HeapBytesInUse(r.unmeasured);
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const char* address = static_cast<const char*>(system.lpMinimumApplicationAddress);
    MEMORY_BASIC_INFORMATION region;
    while (address < system.lpMaximumApplicationAddress && VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE && !InHeapRegion(region.AllocationBase)) {
            r.privateBytes += region.RegionSize;
        }
        if (region.State == MEM_COMMIT && region.Type == MEM_IMAGE) r.imageBytes += region.RegionSize;
        address = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    }
    return r;
}

}  // namespace host
