#pragma once
// Wide strings on the simulated side: UTF-16 in WCHARs, as Windows has them, and UTF-8 for the
// rest. One copy (sim/wide.cpp) for the native stand-in of Windows and the host under Wine, apart
// from the plugin's own conversion, which the tests hold to it.
#include <windows.h>

#include <string>

namespace sim {

std::string Utf8(const std::basic_string<WCHAR>& text);
std::basic_string<WCHAR> Utf16(const std::string& text);

}  // namespace sim
