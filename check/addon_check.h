#pragma once
// The add-on check as a program: gathers what the plugin would find, prints the report. The two
// console front ends (Windows, and the native build) only turn their command line into paths.
#include <string>
#include <vector>

#include "runtime/platform.h"

// Arguments: the add-on list to check instead of the usual places (a path ending in .xml), and
// the folder that holds PellucanOrvisten.asi (anything else). Returns the process's exit code.
int RunAddonCheck(const std::vector<WidePath>& arguments, const WidePath& currentFolder);

std::string Utf8FromWide(const WidePath& text);
WidePath WideFromUtf8(const std::string& text);
