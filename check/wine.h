#pragma once
// Wine and Proton name themselves: ntdll.dll's wine_get_version, and kernel32.dll's
// wine_get_unix_file_name for a folder's Linux path. Neither exists on Windows, so both are looked
// up as the check runs.
#include <string>

#include "check_input.h"
#include "runtime/platform.h"

WineInput AskWine();
// The path's Linux name under Wine; empty on Windows, or when Wine has none.
std::string UnixNameOf(const WidePath& path);
