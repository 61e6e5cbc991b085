#include "wine.h"

#include "runtime/wide_text.h"

namespace {

typedef const char* (*WineVersion)();
typedef char* (*WineUnixName)(const WCHAR* path);

// A function the module may export, called by the type given; null when it has none.
template <typename Function>
Function Export(const char* module, const char* name) {
    const HMODULE handle = GetModuleHandleW(Widen(module).c_str());
    if (handle == nullptr) return nullptr;
    // Through void (*)(): the one cast between function types that says nothing of either.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(handle, name)));
}

// Texts Wine hands over, kept to a line's length.
constexpr std::size_t LongestShown = 4096;

}  // namespace

std::string UnixNameOf(const WidePath& path) {
    const WineUnixName unixName = Export<WineUnixName>("kernel32.dll", "wine_get_unix_file_name");
    if (unixName == nullptr) return std::string();
    char* name = unixName(path.c_str());
    if (name == nullptr) return std::string();
    std::string text(name);
    HeapFree(GetProcessHeap(), 0, name);
    return text.substr(0, LongestShown);
}

WineInput AskWine() {
    WineInput wine;
    const WineVersion version = Export<WineVersion>("ntdll.dll", "wine_get_version");
    if (version == nullptr) return wine;
    wine.present = true;
    if (const char* text = version()) {
        for (; *text != '\0' && wine.version.size() < 40; ++text) {
            if (*text > ' ' && *text < 0x7F) wine.version += *text;
        }
    }
    // C: is the prefix's dosdevices/c:, a link to its drive_c.
    std::string drive = UnixNameOf(Widen("C:\\"));
    while (!drive.empty() && drive.back() == '/') drive.pop_back();
    for (const char* tail : {"/dosdevices/c:", "/drive_c"}) {
        const std::string end = tail;
        if (drive.size() > end.size() && drive.compare(drive.size() - end.size(), end.size(), end) == 0) {
            wine.prefix = drive.substr(0, drive.size() - end.size());
            return wine;
        }
    }
    wine.prefix = drive;
    return wine;
}
