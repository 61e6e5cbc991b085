#pragma once
// The stand-in's wide strings: UTF-16 in WCHARs, as Windows has them; UTF-8 on the Linux side.
#include <windows.h>

#include <string>

namespace sim {

std::string Utf8(const std::basic_string<WCHAR>& text);
std::basic_string<WCHAR> Utf16(const std::string& text);

}  // namespace sim
