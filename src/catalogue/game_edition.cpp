#include "game_edition.h"

#include "../runtime/platform.h"
#include "file_names.h"

namespace {

// Letter case aside, as Windows compares file names; the names we look for are ASCII.
bool SameName(const WidePath& name, const char* ascii) {
    std::size_t i = 0;
    for (; i < name.size() && ascii[i] != '\0'; ++i) {
        const WCHAR c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<WCHAR>(name[i] - 'A' + 'a') : name[i];
        const char a = ascii[i] >= 'A' && ascii[i] <= 'Z' ? static_cast<char>(ascii[i] - 'A' + 'a') : ascii[i];
        if (c != static_cast<WCHAR>(a)) return false;
    }
    return i == name.size() && ascii[i] == '\0';
}

}  // namespace

GameEdition EditionOf(bool legacyExecutable, bool enhancedExecutable) {
    return enhancedExecutable && !legacyExecutable ? GameEdition::Enhanced : GameEdition::Legacy;
}

GameEdition ProcessEdition() {
    // The buffer the plugin's own name is had in, which is longer: a game folder too long for
    // it leaves the plugin no cache either. A name cut off is neither executable's.
    WCHAR path[PluginFileNameUnits];
    const DWORD size = sizeof path / sizeof path[0];
    const DWORD length = GetModuleFileNameW(nullptr, path, size);
    if (length == 0 || length >= size) return GameEdition::Legacy;
    WidePath name(path, length);
    const std::size_t separator = name.find_last_of(Widen("\\/"));
    if (separator != WidePath::npos) name.erase(0, separator + 1);
    return EditionOf(SameName(name, LegacyExecutable), SameName(name, EnhancedExecutable));
}
