#pragma once
// The check's texts: paths arrive in the platform's wide form, the report is UTF-8.
#include <string>

#include "runtime/platform.h"

std::string Utf8FromWide(const WidePath& text);
WidePath WideFromUtf8(const std::string& text);
