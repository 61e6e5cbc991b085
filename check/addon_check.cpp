#include "addon_check.h"

#include "addon_gather.h"
#include "addon_report.h"
#include "judgement.h"
#include "catalogue/file_names.h"
#include "paths.h"
#include "report_text.h"
#include "runtime/wide_text.h"

namespace {

const char Usage[] =
    "Usage: PellucanOrvisten-check [LIST] [GAME FOLDER]\n"
    "Says whether the game folder holds what runs the plugin, which add-on ped list the plugin reads,\n"
    "what it makes of every record in it, and what the plugin's cache holds. It only reads.\n"
    "  LIST            an add-on list to check against the one the plugin reads (any file; drop it\n"
    "                  onto the check)\n"
    "  GAME FOLDER     the folder that holds GTA5.exe or GTA5_Enhanced.exe; by default the check's own\n"
    "                  folder (or the one above it), else the folder it is started in, else where the\n"
    "                  launchers record the game\n"
    "  -h, -?, /?, /h, --help\n"
    "                  this text\n"
    "Exit codes: 0 a report was made; 1 a list or folder named does not exist or cannot be opened;\n"
    "2 the command line is wrong.\n";

// Each way a player asks Windows' and Linux's programs how to use them.
bool AsksForHelp(const WidePath& argument) {
    for (const char* help : {"--help", "-h", "-?", "/?", "/h", "/H", "-H"}) {
        if (argument == Widen(help)) return true;
    }
    return false;
}

// "-x" or "/x"; "/Games/x" is a path, as Windows reads it too.
bool LooksLikeOption(const WidePath& argument) {
    return argument[0] == '-' || (argument[0] == '/' && argument.find_first_of(Widen("\\/"), 1) == WidePath::npos);
}

CheckOutcome UsageError(const std::string& why) { return CheckOutcome{Wrapped(why, "", "") + "\n" + Usage, 2}; }

// A path typed with blanks and no quotes reaches the check in parts: the argument at `at` and
// those after it, joined by blanks, naming what is there; the longest such join, as
// "C:\Program Files" is there too on the way to a Steam game. Empty when none names anything.
WidePath CutPath(const std::vector<WidePath>& arguments, std::size_t at, const WidePath& currentFolder) {
    WidePath joined = arguments[at];
    WidePath longest;
    for (std::size_t next = at + 1; next < arguments.size(); ++next) {
        joined += Widen(" ") + arguments[next];
        if (Exists(IsAbsolute(joined) ? joined : InFolder(currentFolder, joined))) longest = joined;
    }
    return longest;
}

CheckOutcome CutPathError(const WidePath& path) {
    // Without the backslash at its end, which Windows takes for a quote inside the argument. The
    // command stands whole on its line, however long the path, so the report reads the same anywhere.
    const std::string typed = Utf8FromWide(WithoutEndSeparators(path));
    return CheckOutcome{"A path with blanks came in parts, as it is not in double quotes:\n    " + typed +
                            "\n\nWhat to do:\n" +
                            Wrapped("Put the path in double quotes, or drop the file or folder onto the check:\n    " +
                                    Unbroken("PellucanOrvisten-check \"" + typed + "\""),
                                    "- ", "  ") +
                            "\n" + Usage,
                        2};
}

}  // namespace

CheckOutcome RunAddonCheck(const std::vector<WidePath>& arguments, const WidePath& ownFolder,
                           const WidePath& currentFolder) {
    CheckRequest request;
    request.ownFolder = ownFolder;
    request.currentFolder = currentFolder;
    std::size_t named = 0;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const WidePath& argument = arguments[at];
        if (argument.empty()) continue;
        if (AsksForHelp(argument)) return CheckOutcome{Usage, 0};
        const WidePath path = IsAbsolute(argument) ? argument : InFolder(currentFolder, argument);
        // What the argument names decides what it is, not how it is spelt.
        if (IsFolder(path)) {
            if (request.folderNamed) return UsageError("Name at most one game folder.");
            request.folderNamed = true;
            request.folder = WithoutEndSeparators(path);
        } else if (IsFile(path) && SameFileName(Utf8FromWide(FileNameOf(path)), PluginFileName)) {
            // The plugin itself: the player means its folder.
            if (request.folderNamed) return UsageError("Name at most one game folder.");
            request.folderNamed = true;
            request.pluginNamed = true;
            request.folder = FolderOf(path);
        } else if (IsFile(path)) {
            if (request.listNamed) return UsageError("Name at most one add-on list.");
            request.listNamed = true;
            request.list = path;
        } else if (LooksLikeOption(argument)) {
            return UsageError("PellucanOrvisten-check does not know \"" + Utf8FromWide(argument) +
                              "\": it is no option of the check, and no file or folder of that name exists.");
        } else {
            const WidePath cut = CutPath(arguments, at, currentFolder);
            if (!cut.empty()) return CutPathError(cut);
            request.missing.push_back(path);
        }
        if (++named > 2) {
            return UsageError("Name at most one add-on list and one game folder." +
                              std::string(request.missing.empty() ? "" : " A path that holds blanks goes in double quotes."));
        }
    }
    const CheckInput input = GatherCheckInput(request);
    const bool unread = !input.missing.empty() || (input.listNamed && !input.named.opened);
    return CheckOutcome{AddonReport(input, JudgeCheck(input)), unread ? 1 : 0};
}
