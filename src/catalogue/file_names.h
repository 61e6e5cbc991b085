#pragma once
// The player's files as the plugin names them, once for the plugin and its add-on check.

// The plugin itself, in the game folder.
inline constexpr char PluginFileName[] = "PellucanOrvisten.asi";

// The add-on peds mod's list, below a Documents folder.
inline constexpr char AddonListFileName[] = "ap_m.xml";
inline constexpr char AddonFolderBelowDocuments[] = "Rockstar Games\\GTA V\\UserMods";
inline constexpr char AddonListBelowDocuments[] = "Rockstar Games\\GTA V\\UserMods\\ap_m.xml";

// The cache, below the plugin's folder, and the two folders on the way to it; a new cache is
// written under the temporary name first.
inline constexpr char CacheOuterFolder[] = "scripts";
inline constexpr char CacheFolder[] = "scripts\\config";
inline constexpr char CacheBelowPlugin[] = "scripts\\config\\_Pellucan.ini";
inline constexpr char CacheTemporarySuffix[] = ".tmp";

// The plugin keeps a cache only when its own file name, in UTF-16 units, is shorter than this:
// the buffer it asks Windows to fill (MAX_PATH).
inline constexpr unsigned PluginFileNameUnits = 260;
