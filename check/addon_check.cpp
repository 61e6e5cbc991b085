#include "addon_check.h"

#include <cstdio>

#include "addon_report.h"
#include "catalogue/addon_places.h"
#include "catalogue/addon_read.h"
#include "catalogue/text_bytes.h"

std::string Utf8FromWide(const WidePath& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = static_cast<std::uint16_t>(text[i]);
        std::uint32_t next = i + 1 < text.size() ? static_cast<std::uint16_t>(text[i + 1]) : 0;
        if (c >= 0xD800 && c < 0xDC00 && next >= 0xDC00 && next < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

WidePath WideFromUtf8(const std::string& text) {
    WidePath out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i++]);
        int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        std::uint32_t c = more == 0 ? lead : lead & (0x3Fu >> more);
        for (int k = 0; k < more && i < text.size(); ++k) c = c << 6 | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
        if (c >= 0x10000) {
            out += static_cast<WCHAR>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<WCHAR>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<WCHAR>(c);
        }
    }
    return out;
}

namespace {

const char PluginFileName[] = "PellucanOrvisten.asi";
const char CacheInFolder[] = "scripts\\config\\_Pellucan.ini";

bool EndsWithXml(const WidePath& path) {
    if (path.size() < 4) return false;
    const WidePath end = path.substr(path.size() - 4);
    const char expected[] = ".xml";
    for (std::size_t i = 0; i < 4; ++i) {
        WCHAR c = end[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<WCHAR>(c - 'A' + 'a');
        if (c != static_cast<WCHAR>(expected[i])) return false;
    }
    return true;
}

WidePath InFolder(WidePath folder, const char* name) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder + Widen(name);
}

// Only opened, never created: the check writes nothing, not even the plugin's folders.
bool CanOpen(const WidePath& path) {
    std::FILE* file = _wfopen(path.c_str(), Widen("rb").c_str());
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

bool Contains(const std::vector<WidePath>& paths, const WidePath& path) {
    for (const WidePath& p : paths) {
        if (p == path) return true;
    }
    return false;
}

void GatherList(const std::vector<WidePath>& lists, CheckInput& input) {
    if (!lists.empty()) {
        input.listNamed = true;
        ListPlace given{"the list you named", Utf8FromWide(lists.front()), "", true, false};
        if (std::FILE* file = _wfopen(lists.front().c_str(), Widen("rb").c_str())) {
            input.listContent = ReadAddonText(file);
            std::fclose(file);
            given.opened = true;
        }
        input.places.push_back(given);
        input.listOpened = given.opened;
        return;
    }
    // The plugin's own search decides; the check only explains each place.
    std::vector<WidePath> tried;
    if (std::FILE* file = OpenAddonList(tried)) {
        input.listContent = ReadAddonText(file);
        std::fclose(file);
        input.listOpened = true;
    }
    const WidePath known = KnownDocumentsFolder();
    const WidePath usual = ProfileDocumentsFolder();
    const WidePath paths[2] = {known.empty() ? WidePath() : AddonListIn(known),
                               usual.empty() || usual == known ? WidePath() : AddonListIn(usual)};
    const char* what[2] = {"your Documents folder, as Windows reports it",
                           "the Documents folder in your user folder (%USERPROFILE%\\Documents)"};
    const char* whyNoPath[2] = {"Windows did not report a Documents folder.",
                                usual.empty() ? "USERPROFILE is not set, is empty, or is longer than 259 characters."
                                              : "it is the same folder as above."};
    for (int i = 0; i < 2; ++i) {
        const bool lookedAt = Contains(tried, paths[i]);
        const bool opened = input.listOpened && !tried.empty() && tried.back() == paths[i];
        input.places.push_back(ListPlace{what[i], Utf8FromWide(paths[i]), whyNoPath[i], lookedAt, opened});
    }
}

void GatherCache(const std::vector<WidePath>& folders, const WidePath& currentFolder, CheckInput& input) {
    WidePath folder;
    if (!folders.empty()) {
        folder = folders.front();
        if (!CanOpen(InFolder(folder, PluginFileName))) {
            input.pluginFolderHint = Utf8FromWide(folder) + " does not hold " + PluginFileName + ".";
            return;
        }
    } else if (CanOpen(InFolder(currentFolder, PluginFileName))) {
        folder = currentFolder;
    } else {
        input.pluginFolderHint = std::string("this folder does not hold ") + PluginFileName +
                                 ". Run the check from the game folder, or name that folder.";
        return;
    }
    input.pluginFolderKnown = true;
    const WidePath cache = InFolder(folder, CacheInFolder);
    input.cachePath = Utf8FromWide(cache);
    input.cacheOpened = ReadWholeFile(cache, input.cacheContent);
}

const char Usage[] =
    "PellucanOrvisten-check [LIST.xml] [GAME FOLDER]\n"
    "Says which add-on ped list the plugin finds, what it makes of every record in it, and what the\n"
    "plugin's cache beside PellucanOrvisten.asi holds. It only reads.\n"
    "  LIST.xml     check this list instead of the places where the plugin looks\n"
    "  GAME FOLDER  the folder that holds PellucanOrvisten.asi (the current folder by default)\n";

bool AsksForHelp(const WidePath& argument) {
    return argument == Widen("--help") || argument == Widen("-h") || argument == Widen("/?");
}

}  // namespace

int RunAddonCheck(const std::vector<WidePath>& arguments, const WidePath& currentFolder) {
    std::vector<WidePath> lists;
    std::vector<WidePath> folders;
    for (const WidePath& argument : arguments) {
        if (AsksForHelp(argument)) {
            std::fputs(Usage, stdout);
            return 0;
        }
        (EndsWithXml(argument) ? lists : folders).push_back(argument);
    }
    if (lists.size() > 1 || folders.size() > 1) {
        std::fputs("Name at most one add-on list (a file ending in .xml) and one game folder.\n", stderr);
        std::fputs(Usage, stderr);
        return 2;
    }
    CheckInput input{};
    GatherList(lists, input);
    GatherCache(folders, currentFolder, input);
    const std::string report = AddonReport(input);
    std::fwrite(report.data(), 1, report.size(), stdout);
    return 0;
}
