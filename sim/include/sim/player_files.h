#pragma once
// The player's files as the plugin finds them, named once for the native harnesses (player_disk.h)
// and the scenario host: where they lie, with Windows' separators, and the add-on list's text as
// the add-on peds mod writes it.
#include <string>
#include <vector>

namespace sim {

const char PluginFileName[] = "PellucanOrvisten.asi";             // in the game folder
const char CacheInGameFolder[] = "scripts\\config\\_Pellucan.ini";  // the plugin's, beside it
const char DocumentsInProfile[] = "Documents";
const char AddonFolderInDocuments[] = "Rockstar Games\\GTA V\\UserMods";
const char AddonListInDocuments[] = "Rockstar Games\\GTA V\\UserMods\\ap_m.xml";
// The Enhanced edition's user folder holds its own, where its ped pack's user:/UserMods/ would be.
const char EnhancedAddonFolderInDocuments[] = "Rockstar Games\\GTAV Enhanced\\UserMods";
const char EnhancedAddonListInDocuments[] = "Rockstar Games\\GTAV Enhanced\\UserMods\\ap_m.xml";
// The game's executable in its folder, the process's own module: Legacy's or Enhanced's.
const char LegacyExecutable[] = "GTA5.exe";
const char EnhancedExecutable[] = "GTA5_Enhanced.exe";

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
