#pragma once
// The player's files as the plugin finds them, for the native harnesses (player_disk.h) and the
// scenario host: where they lie, with Windows' separators, and the add-on list's text as the add-on
// peds mod writes it.
#include <string>
#include <vector>

#include "../../../src/catalogue/file_names.h"

namespace sim {

// The plugin's own names (a header of constants, which the player's disk shares rather than
// restates: the scenarios' paths and the check's reports spell them out on their own), joined
// with Windows' separators where they lie.
using ::EnhancedExecutable;  // the game's executable in its folder, the process's own module
using ::LegacyExecutable;
using ::PluginFileName;      // in the game folder
// Functions, not string constants: a string made before main() would count as the plugin's in the
// harnesses that count its heap.
inline std::string CacheInGameFolder() { return CacheBelowPlugin; }  // the plugin's, beside it
inline std::string DocumentsInProfile() { return DocumentsBelowProfile; }
inline std::string AddonFolderIn(const char* userFolder) { return std::string(userFolder) + "\\" + AddonFolderBelowUserFolder; }
inline std::string AddonListIn(const char* userFolder) { return std::string(userFolder) + "\\" + AddonListBelowUserFolder; }
inline std::string AddonFolderInDocuments() { return AddonFolderIn(LegacyUserFolder); }
inline std::string AddonListInDocuments() { return AddonListIn(LegacyUserFolder); }
inline std::string EnhancedAddonFolderInDocuments() { return AddonFolderIn(EnhancedUserFolder); }
inline std::string EnhancedAddonListInDocuments() { return AddonListIn(EnhancedUserFolder); }

// The list on one line, as the mod writes it, or one record a line with CR LF and indented, as
// a list edited by hand has it, or every tag on a line of its own, as an editor that formats XML
// writes it back.
enum class AddonLayout { OneLine, RecordPerLine, Reformatted };

// One <Item> of the list, as the mod writes it for a ped model.
std::string AddonListRecord(const std::string& name);
// The list's head, the records as they are, its tail.
std::string AddonListAround(const std::string& records, AddonLayout layout);
// A list of one record per name.
std::string AddonListText(const std::vector<std::string>& names, AddonLayout layout = AddonLayout::OneLine);
// A real list with its records replaced by copies of its first record, one per name under that
// name; empty when the list holds no record.
std::string AddonListFromSample(const std::string& sample, const std::vector<std::string>& names);

}  // namespace sim
