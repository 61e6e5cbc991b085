#pragma once
// What stands in the game folder beside the plugin, and what the game's start makes of it: the
// edition's ASI loader loads the .asi files beside the executable, each brings in the script hook,
// and the hook writes its log and runs no script in a game newer than it knows. And where
// launchers record the game: the registry, and Steam's list of its libraries.
#include <string>
#include <vector>

namespace host {

struct Runner;

// A file the plugin needs in the game folder, and where it stands: beside the executable (""), in
// a folder below it, or nowhere ("-").
enum class Piece { Plugin, Hook, Loader };
void Install(Runner& r, Piece piece, const std::string& where);
// The hook and the edition's loader as the game folder gets them: stand-ins their names tell apart.
void PutPieces(Runner& r);
// Where the plugin's copy goes: the game folder, a folder below it, or nowhere (empty).
std::string PluginCopyPath(const Runner& r);

// The script hook knows game versions up to `knows` and writes its log at every start.
void SetHook(Runner& r, const std::string& knows, const std::string& build);
// Why the game's start runs no plugin, in the transcript's words; empty when it runs it.
std::string StartWithoutPlugin(Runner& r);

// The file's last write set to a local time, "2026-12-17 19:30".
void SetWritten(Runner& r, const std::string& path, const std::string& time);

// The executable at the path made a program with a version resource of that FileVersion.
void StampVersion(Runner& r, const std::string& path, const std::string& version);

// Where a launcher records the game: rockstar, steam (InstallFolderSteam), uninstall (the
// executable's path), or steam-library (Steam's own folder, then each library); none forgets all.
void SetLauncher(Runner& r, const std::string& kind, const std::vector<std::string>& paths);
// Puts the registry back as it was before the first launcher line.
void ForgetLaunchers();

}  // namespace host
