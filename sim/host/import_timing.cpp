/*
 * Times the plugin's calls into a fixed list of imports by pointing each of its import slots at a
 * wrapper that reads the processor's time-stamp counter around the real function. Each row of the
 * static Imports table pairs the import's names with a wrapper made by the Clocked template for
 * that row's index and signature, so the wrapper reaches its own row's real pointer and totals
 * with no other state. TimeImports has to run first: it measures what the counter costs, resolves
 * and patches each import, and zeroes the totals. ClearImportTimes restarts the totals, and
 * ImportTimes reports them with the measured cost taken out.
 */
#include "import_timing.h"

#include <x86intrin.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "plugin_loader.h"

namespace host {
namespace {

// One row per timed import; real stays null when the exporter is not loaded, the function is not
// exported or the plugin does not import it, and such rows are never reported.
struct Timed {
    const char* dll;
    const char* function;  // as imported
    const char* shown;
    const void* wrapper;
    void* real;
    unsigned long long ticks;  // of the processor's time-stamp counter, cheap enough for memchr
    long calls;
};

// Declared ahead because Clocked reaches its row through it.
std::vector<Timed>& Imports();

// What the clock adds to each timed call, in ticks: measured once, taken out of every figure.
double ClockTicksPerCall = 0;
double ClockInsideTicksPerCall = 0;  // the part of it that lands inside a timed figure

int Nothing(int value) { return value; }
// Calling through a volatile pointer keeps the compiler from inlining or dropping the calibration
// calls, so they cost an indirect call as the wrappers' calls do.
int (*volatile NothingThroughAPointer)(int) = &Nothing;

template <int Index, typename Signature>
struct Clocked;

template <int Index, typename Result, typename... Arguments>
struct Clocked<Index, Result(Arguments...)> {
    // Index has to equal the row's position in Imports(); the counter is read just before and
    // after the real call, so each figure holds part of the reads themselves, which ImportTimes
    // takes out.
    static Result Call(Arguments... arguments) {
        Timed& timed = Imports()[Index];
        auto real = reinterpret_cast<Result (*)(Arguments...)>(timed.real);
        const unsigned long long start = __rdtsc();
        // A void result cannot be held in a variable, so that case counts after the call and
        // returns nothing.
        if constexpr (std::is_void_v<Result>) {
            real(arguments...);
            timed.ticks += __rdtsc() - start;
            ++timed.calls;
        } else {
            Result result = real(arguments...);
            timed.ticks += __rdtsc() - start;
            ++timed.calls;
            return result;
        }
    }
};

template <int Index, typename Signature>
Timed Import(const char* dll, const char* function, const char* shown) {
    // The real address is filled in later by TimeImports; ticks and calls start at zero.
    return Timed{dll, function, shown, reinterpret_cast<const void*>(&Clocked<Index, Signature>::Call), nullptr, 0, 0};
}

std::vector<Timed>& Imports() {
    // Built on the first call and kept until exit; the indices run 0 to 21 in the rows' order.
    static std::vector<Timed> imports = {
        Import<0, FILE*(const wchar_t*, const wchar_t*)>("msvcrt.dll", "_wfopen", "_wfopen"),
        Import<1, size_t(void*, size_t, size_t, FILE*)>("msvcrt.dll", "fread", "fread"),
        Import<2, size_t(const void*, size_t, size_t, FILE*)>("msvcrt.dll", "fwrite", "fwrite"),
        Import<3, int(FILE*)>("msvcrt.dll", "fflush", "fflush"),
        Import<4, int(FILE*)>("msvcrt.dll", "fclose", "fclose"),
        Import<5, int(int)>("msvcrt.dll", "_commit", "_commit"),
        Import<6, const void*(const void*, int, size_t)>("msvcrt.dll", "memchr", "memchr"),
        Import<7, int(const void*, const void*, size_t)>("msvcrt.dll", "memcmp", "memcmp"),
        Import<8, void*(void*, const void*, size_t)>("msvcrt.dll", "memcpy", "memcpy"),
        Import<9, void*(void*, const void*, size_t)>("msvcrt.dll", "memmove", "memmove"),
        Import<10, void*(size_t)>("msvcrt.dll", "malloc", "malloc"),
        Import<11, void(void*)>("msvcrt.dll", "free", "free"),
        Import<12, void*(void*, size_t)>("msvcrt.dll", "realloc", "realloc"),
        Import<13, BOOL(LPCWSTR, LPSECURITY_ATTRIBUTES)>("kernel32.dll", "CreateDirectoryW", "CreateDirectoryW"),
        Import<14, BOOL(LPCWSTR, LPCWSTR, DWORD)>("kernel32.dll", "MoveFileExW", "MoveFileExW"),
        Import<15, BOOL(LPCWSTR)>("kernel32.dll", "DeleteFileW", "DeleteFileW"),
        Import<16, DWORD(HMODULE, LPWSTR, DWORD)>("kernel32.dll", "GetModuleFileNameW", "GetModuleFileNameW"),
        Import<17, std::uint64_t*()>("ScriptHookV.dll", "?nativeCall@@YAPEA_KXZ", "nativeCall"),
        // What earlier builds called instead.
        Import<18, FILE*(const char*, const char*)>("msvcrt.dll", "fopen", "fopen"),
        Import<19, int(int, FILE*)>("msvcrt.dll", "fputc", "fputc"),
        Import<20, BOOL(LPCSTR, LPSECURITY_ATTRIBUTES)>("kernel32.dll", "CreateDirectoryA", "CreateDirectoryA"),
        Import<21, BOOL(LPCSTR, LPCSTR, DWORD)>("kernel32.dll", "MoveFileExA", "MoveFileExA"),
    };
    return imports;
}

// The counter's ticks in a millisecond, against the system's clock.
double TicksPerMs = 0;

void MeasureTheClock() {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const unsigned long long first = __rdtsc();
    Sleep(50);
    QueryPerformanceCounter(&end);
    // The counter's ticks over a 50 ms sleep are divided by the milliseconds the performance
    // counter saw: 150,000,000 ticks over 500,000 counts at 10 MHz (50 ms) give 3,000,000 ticks
    // per ms.
    TicksPerMs = static_cast<double>(__rdtsc() - first) * static_cast<double>(frequency.QuadPart) /
                 (1000.0 * static_cast<double>(end.QuadPart - start.QuadPart));

    const int calls = 1000000;
    int sink = 0;
    // The first loop times the calls alone, the second each call bracketed by two reads as a
    // wrapper brackets it.
    unsigned long long begin = __rdtsc();
    for (int i = 0; i < calls; ++i) sink += NothingThroughAPointer(i);
    const unsigned long long plain = __rdtsc() - begin;
    unsigned long long inside = 0;
    begin = __rdtsc();
    for (int i = 0; i < calls; ++i) {
        const unsigned long long before = __rdtsc();
        sink += NothingThroughAPointer(i);
        inside += __rdtsc() - before;
    }
    const unsigned long long timed = __rdtsc() - begin;
    // Each timed call costs the loop's extra; of that, its own figure holds `inside`.
    ClockTicksPerCall = timed > plain ? static_cast<double>(timed - plain) / calls : 0;
    ClockInsideTicksPerCall = static_cast<double>(inside) / calls;
    // Using sink keeps the loops' results alive, so they are not optimized away; the empty fputs
    // writes nothing.
    if (sink == 42) std::fputs("", stderr);
}

}  // namespace

void TimeImports(HMODULE plugin) {
    MeasureTheClock();
    for (Timed& timed : Imports()) {
        // GetModuleHandleA finds only a DLL that is already loaded; an import from one that is not
        // stays unpatched and unreported.
        HMODULE exporter = GetModuleHandleA(timed.dll);
        timed.real = exporter != nullptr ? reinterpret_cast<void*>(GetProcAddress(exporter, timed.function)) : nullptr;
        // An import the plugin has no slot for is cleared back to null, so its row is skipped in
        // reports even though the function exists.
        if (timed.real != nullptr && !PatchImport(plugin, timed.dll, timed.function, timed.wrapper)) {
            timed.real = nullptr;
        }
    }
    // Totals start from here, whatever the calibration or patching left in them.
    ClearImportTimes();
}

void ClearImportTimes() {
    for (Timed& timed : Imports()) {
        timed.ticks = 0;
        timed.calls = 0;
    }
}

std::string ImportTimes() {
    // Milliseconds per tick, or 0 when the clock could not be measured, which makes every figure
    // 0.
    const double ms = TicksPerMs > 0 ? 1.0 / TicksPerMs : 0;
    std::vector<std::pair<double, const Timed*>> used;
    long calls = 0;
    for (const Timed& timed : Imports()) {
        if (timed.real == nullptr || timed.calls == 0) continue;
        // Each call's share of the clock inside its figure is taken out, and a figure that goes
        // below 0 is shown as 0.
        const double ticks = static_cast<double>(timed.ticks) - ClockInsideTicksPerCall * timed.calls;
        used.emplace_back(ticks > 0 ? ticks : 0, &timed);
        calls += timed.calls;
    }
    if (used.empty()) return std::string();
    std::sort(used.begin(), used.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string text;
    for (const auto& [ticks, timed] : used) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %.3f ms in %ld calls; ", timed->shown, ticks * ms, timed->calls);
        text += line;
    }
    char line[96];
    // The clock's whole cost over the reported calls: 40 ticks per call over 10,000 calls at
    // 3,000,000 ticks per ms gives 0.133 ms.
    std::snprintf(line, sizeof line, "the clock itself %.3f ms", ClockTicksPerCall * calls * ms);
    return text + line;
}

}  // namespace host
