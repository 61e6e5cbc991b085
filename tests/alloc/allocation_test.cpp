// Frames in which nothing is applied must not touch the heap: the input step and the menu drawing
// run sixty times a second inside the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "actions/apply.h"
#include "catalogue/catalogue.h"
#include "menu/menu_draw.h"
#include "menu/menu_state.h"
#include "menu_test_support.h"
#include "sim/world.h"

namespace {

bool counting = false;
long heapCalls = 0;

// The simulated game's own allocations (call log, draw list) are not the plugin's.
void Note() {
    if (counting && sim::SimDepth == 0) ++heapCalls;
}

void* Allocate(std::size_t size) {
    Note();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Note();
    std::size_t align = static_cast<std::size_t>(alignment);
    if (align < sizeof(void*)) align = sizeof(void*);
    void* p = nullptr;
    if (posix_memalign(&p, align, size == 0 ? 1 : size) != 0) throw std::bad_alloc();
    return p;
}

void Release(void* p) noexcept {
    if (p == nullptr) return;
    Note();
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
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

namespace {

class AllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::ResetWorld();
        sim::World& w = sim::TheWorld();
        w.logCalls = false;  // thousands of frames; the log is not what is looked at here
        w.onViolation = [](const std::string& what) { ADD_FAILURE() << "native protocol violation: " << what; };
        FillCatalogue(30);
        // Longer than any short-string buffer, so a copy of a name would show up on the heap.
        for (SkinEntry& entry : SkinCatalogue) entry.name += " of an add-on ped model";
        Menu = MenuState{};
    }
    void TearDown() override { counting = false; }

    // One pass of the script loop without its wait, counted; then the game ends the frame.
    void Frame() {
        heapCalls = 0;
        counting = true;
        HandleMenuInput();
        if (Menu.menuOpen) DrawMenu();
        counting = false;
        sim::TheWorld().EndFrame();
    }
};

TEST_F(AllocationTest, FramesWithoutAnApplyMakeNoHeapCalls) {
    struct Case {
        const char* what;
        bool open;
        std::vector<int> keys;
        bool draws;  // whether the menu is on the screen in some of these frames
    };
    const Case cases[] = {
        {"menu closed, no key", false, {}, false},
        {"menu closed, navigation keys held", false, {VK_DOWN, VK_RETURN}, false},
        {"full page open, no key", true, {}, true},
        {"full page open, G held alone", true, {'G'}, true},
        {"Down held, stepping through every page", true, {VK_DOWN}, true},
        {"chord held, opening and closing", false, {'G', 'S'}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::World& w = sim::TheWorld();
        for (bool& key : w.keys) key = false;
        for (int key : c.keys) w.keys[key] = true;
        Menu = MenuState{c.open, 3, 0, w.tick};
        long total = 0;
        int framesDrawn = 0;
        for (int frame = 0; frame < 2000; ++frame) {
            Frame();
            total += heapCalls;
            if (!w.drawsLastFrame.empty()) ++framesDrawn;
        }
        EXPECT_EQ(total, 0);
        EXPECT_EQ(framesDrawn > 0, c.draws);
    }
}

TEST_F(AllocationTest, CounterSeesThePluginsOwnAllocations) {
    AddPatchEntry("[PATCH] a name too long for any short-string buffer", 0x1234);
    counting = true;
    heapCalls = 0;
    ApplySkinEntry(SkinCount() - 1);  // the notification text is put together on the heap
    counting = false;
    EXPECT_GT(heapCalls, 0);
}

}  // namespace
