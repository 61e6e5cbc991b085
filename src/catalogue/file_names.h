#pragma once
// The player's files as the plugin names them, once for the plugin and its add-on check.

// The plugin itself, in the game folder.
inline constexpr char PluginFileName[] = "PellucanOrvisten.asi";

// The add-on peds mod's list, below a Documents folder.
inline constexpr char AddonListFileName[] = "ap_m.xml";
inline constexpr char AddonFolderBelowDocuments[] = "Rockstar Games\\GTA V\\UserMods";
inline constexpr char AddonListBelowDocuments[] = "Rockstar Games\\GTA V\\UserMods\\ap_m.xml";

// The cache, below the plugin's folder, and the two folders on the way to it.
inline constexpr char CacheOuterFolder[] = "scripts";
inline constexpr char CacheFolder[] = "scripts\\config";
inline constexpr char CacheBelowPlugin[] = "scripts\\config\\_Pellucan.ini";
