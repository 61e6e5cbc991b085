#pragma once
// What a long game session can run out of when a plugin is loaded and unloaded again and again:
// thread-local slots, handles, memory. Measured over the whole process.
#include <string>

namespace host {

struct ProcessResources {
    long long tlsSlots = 0;      // TLS indexes in use
    long long handles = 0;       // open kernel handles
    long long heapBytes = 0;     // bytes in the busy blocks of every process heap
    long long privateBytes = 0;  // committed private memory outside the heaps' own regions
    long long imageBytes = 0;    // committed memory of mapped executables and DLLs
    std::string unmeasured;      // what could not be measured, e.g. a heap that could not be locked
};

ProcessResources MeasureProcessResources();

}  // namespace host
