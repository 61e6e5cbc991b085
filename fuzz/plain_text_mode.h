#pragma once
// The C runtime's text-mode read as its documentation describes it, over a whole file at once:
// the plain translation that the plugin's streaming reader is held to.
#include <string>

#include "catalogue/addon_read.h"

inline std::string PlainTextMode(const std::string& bytes, AddonReadEnd* end = nullptr) {
    std::string text;
    AddonReadEnd ended;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1A') {
            ended.stoppedAtCtrlZ = true;
            ended.ctrlZOffset = i;
            break;
        }
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text += bytes[i];
    }
    ended.textBytes = text.size();
    if (end != nullptr) *end = ended;
    return text;
}
