#pragma once
// Stand-in for the C runtime's <io.h> of Windows, for the native build.

#include <cstdint>

// Commits a descriptor's data to the disk.
int _commit(int descriptor);
// The operating system's handle behind a descriptor; here the descriptor itself.
std::intptr_t _get_osfhandle(int descriptor);
