#pragma once
// The add-on check as a program: reads its command line, gathers what the plugin would find,
// makes the report. The two console front ends (Windows, and the native build) only hand it their
// arguments and folders and print what it says.
#include <string>
#include <vector>

#include "runtime/platform.h"

struct CheckOutcome {
    std::string text;  // UTF-8, lines ended by \n
    int exitCode;      // 0 a report; 1 a list or folder named is not there or cannot be opened; 2 usage
};

// Each argument by what it names: an existing file is a list to check (PellucanOrvisten.asi
// itself names its folder), an existing folder the game folder, -h, --help and /? the usage; any
// other argument beginning with - or / is a usage error.
CheckOutcome RunAddonCheck(const std::vector<WidePath>& arguments, const WidePath& ownFolder,
                           const WidePath& currentFolder);
