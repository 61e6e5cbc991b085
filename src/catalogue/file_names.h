#pragma once
// The player's files as the plugin names them, once for the plugin and its add-on check.

// The plugin itself, in the game folder.
inline constexpr char PluginFileName[] = "PellucanOrvisten.asi";

// The game's executable in its folder, one for each edition.
inline constexpr char LegacyExecutable[] = "GTA5.exe";
inline constexpr char EnhancedExecutable[] = "GTA5_Enhanced.exe";

// What runs the plugin, directly beside the game's executable: the script hook, and the edition's
// ASI loader (Legacy's dinput8.dll; on Enhanced the hook's own xinput1_4.dll); and the log the
// hook writes there at every start.
inline constexpr char HookFileName[] = "ScriptHookV.dll";
inline constexpr char LegacyLoader[] = "dinput8.dll";
inline constexpr char EnhancedLoader[] = "xinput1_4.dll";
inline constexpr char HookLogFileName[] = "ScriptHookV.log";

// The game's user folder below Documents, one for each edition, and the add-on peds mod's list in
// it. Enhanced's place of the list is inferred: the ped pack names it user:/UserMods/ap_m.xml,
// the game's user folder, and the players' guides know only Legacy's.
inline constexpr char LegacyUserFolder[] = "Rockstar Games\\GTA V";
inline constexpr char EnhancedUserFolder[] = "Rockstar Games\\GTAV Enhanced";
inline constexpr char AddonListFileName[] = "ap_m.xml";
inline constexpr char AddonListBelowUserFolder[] = "UserMods\\ap_m.xml";

// The cache, below the plugin's folder, and the two folders on the way to it; a new cache is
// written under the temporary name first.
inline constexpr char CacheOuterFolder[] = "scripts";
inline constexpr char CacheFolder[] = "scripts\\config";
inline constexpr char CacheBelowPlugin[] = "scripts\\config\\_Pellucan.ini";
inline constexpr char CacheTemporarySuffix[] = ".tmp";

// The plugin keeps a cache only when its own file name, in UTF-16 units, is shorter than this:
// the buffer it asks Windows to fill (MAX_PATH).
inline constexpr unsigned PluginFileNameUnits = 260;
