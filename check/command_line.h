#pragma once
// The check's command line as the arguments a player meant.
#include <vector>

#include "runtime/platform.h"

// The arguments of a Windows command line, the program's name left out. Windows' own rule takes a
// backslash before a quote for a quote inside the argument, so "C:\Games\GTA V\", as tab completion
// writes a folder, runs on into the next argument. No path holds a quote: here every backslash
// stands for itself, and a quote only begins or ends a quoted part.
std::vector<WidePath> SplitCommandLine(const WidePath& line);

// An argument without the stray quote that a shell leaves at its end.
WidePath WithoutStrayQuote(WidePath argument);
