/*
 * Replaces the global new and delete with malloc-based blocks, each carrying a BlockHeader just
 * below the pointer handed out. The header records the raw pointer to free, the size, and whether
 * sim::SimDepth was 0 at allocation. Every operator new form ends in Place, which fills the header
 * and raises the plugin counters for plugin blocks; every delete form ends in Release, which
 * lowers them by the stored size.
 */
#include "counting_heap.h"

#include <cstdlib>
#include <new>

#include "sim/world.h"

namespace heap {

// Only ever increases, so a test measures allocations as a difference across the code it runs.
long pluginAllocations = 0;
std::size_t pluginBlocks = 0;
std::size_t pluginBytes = 0;
// Place raises it whenever pluginBytes passes it, and a test may reset it to the current bytes to
// measure a fresh peak.
std::size_t peakPluginBytes = 0;

}  // namespace heap

namespace {

// alignas(max_align_t) rounds sizeof up to a multiple of max_align_t. A block placed right after
// the header therefore keeps malloc's alignment.
struct alignas(std::max_align_t) BlockHeader {
    void* raw;
    std::size_t size;
    bool plugin;
};

void* Place(void* raw, std::size_t offset, std::size_t size) {
    char* block = static_cast<char*>(raw) + offset;
    BlockHeader* header = reinterpret_cast<BlockHeader*>(block) - 1;
    header->raw = raw;
    header->size = size;
    // Decided once, at allocation, and Release trusts this flag. A block is therefore counted
    // against the side that made it, even if it is freed at another depth.
    header->plugin = sim::SimDepth == 0;
    if (header->plugin) {
        ++heap::pluginAllocations;
        ++heap::pluginBlocks;
        heap::pluginBytes += size;
        if (heap::pluginBytes > heap::peakPluginBytes) heap::peakPluginBytes = heap::pluginBytes;
    }
    return block;
}

void* Allocate(std::size_t size) {
    void* raw = std::malloc(sizeof(BlockHeader) + size);
    if (raw == nullptr) throw std::bad_alloc();
    return Place(raw, sizeof(BlockHeader), size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    std::size_t align = static_cast<std::size_t>(alignment);
    if (align < alignof(BlockHeader)) align = alignof(BlockHeader);
    // The header sits just below the block, in a gap that keeps the block aligned.
    std::size_t offset = (sizeof(BlockHeader) + align - 1) / align * align;
    void* raw = nullptr;
    if (posix_memalign(&raw, align, offset + size) != 0) throw std::bad_alloc();
    return Place(raw, offset, size);
}

void Release(void* block) noexcept {
    if (block == nullptr) return;
    // Found where Place wrote it. The pointer given to free is header->raw, because an aligned
    // block begins past a gap.
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    if (header->plugin) {
        --heap::pluginBlocks;
        heap::pluginBytes -= header->size;
    }
    std::free(header->raw);
}

// Turns the bad_alloc from Allocate or AllocateAligned into the null pointer that the nothrow
// forms return.
template <typename F>
void* NoThrow(F allocate) noexcept {
    try {
        return allocate();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return NoThrow([&] { return Allocate(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return NoThrow([&] { return Allocate(size); });
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NoThrow([&] { return AllocateAligned(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NoThrow([&] { return AllocateAligned(size, alignment); });
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
// The size and alignment arguments go unused, since the header already holds the size and the raw
// pointer to free.
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
