#pragma once
// Stand-in for the C runtime's <io.h> of Windows, for the native build.

// Commits a descriptor's data to the disk.
int _commit(int descriptor);
