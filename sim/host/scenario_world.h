#pragma once
// The world and the player's files as a scenario sets them up: models, the user profile, the
// Documents folder that the plugin is told, the game folder, the add-on list, files and folders.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sim/world.h"

namespace host {

struct Runner;

// The profile and Documents folder of a scenario's start, and the host's --addons list.
void BeginWorld(Runner& r);

// What `model` changes of a model, added when the world has none of that name; -1: left as it is.
struct ModelOptions {
    int framesToLoad = 2;
    bool setFrames = false;
    int male = -1;
    bool setKind = false;
    sim::ModelKind kind = sim::ModelKind::Human;
    int valid = -1;
    int inImage = -1;
    int maxHealth = -1;
};
void SetModel(const std::string& name, const ModelOptions& o);

// Weapons with the rounds of each one's ammo type (-1: left as it is), the weapon in hand and the
// armour (0 and -1: left as they are): what `give` gives the player and `expect weapons` looks for.
struct Arms {
    std::vector<std::pair<std::uint32_t, int>> weapons;
    std::uint32_t inHand = 0;
    int armour = -1;
};
// Arms the player's ped as a pickup in the game would: no native is called.
void GivePlayer(const Arms& arms);

// A weapon's parts and camos beyond those it comes with, each with a colour (-1: none named), its
// tint and the rounds of the ammo type it uses (-1: not named): what `fit` fits to a weapon the
// player holds, as the game's shops do, and what `expect fitted` looks for.
struct Fitting {
    std::uint32_t weapon = 0;
    std::vector<std::pair<std::uint32_t, int>> parts;
    int tint = -1;
    int rounds = -1;
};
void FitPlayerWeapon(const Runner& r, const Fitting& fitting);

// Components by slot (drawable, texture, palette) and props by anchor: what `wear` puts on the
// player's ped, as the game's shops do, and, with the rest the defaults, what `expect wearing`
// looks for.
struct Dress {
    std::map<int, std::array<std::int32_t, 3>> components;
    std::map<std::int32_t, sim::Prop> props;
};
void DressPlayer(const Dress& dress);
// The player's health, and its maximum when not -1.
void SetPlayerHealth(int health, int maxHealth);

// USERPROFILE: normal, missing, empty, padded to `length` characters, or the folder NAME made anew.
void SetProfile(Runner& r, const std::string& mode, int length, const std::string& folder);
// What the plugin's SHGetKnownFolderPath(FOLDERID_Documents) answers: usual, fails, moved PATH.
void SetDocuments(Runner& r, const std::string& mode, const std::string& path);
// The game folder, named anew; the plugin is copied there at the next load.
void SetGameFolder(Runner& r, const std::string& name);
// The game's executable, GTA5.exe or GTA5_Enhanced.exe say: put in the game folder in place of
// the last one, and the name the host reports for its process's own module; with a version
// (1.0.3095.0), a program with that FileVersion.
void SetProcess(Runner& r, const std::string& executable, const std::string& version);

// Where an `addons` line puts the list: the profile's Documents folder, the one the lookup answers
// (moved), or any path (at); in either Documents folder, Legacy's user folder or Enhanced's;
// utf16: as Notepad saves "Unicode", UTF-16 LE after a byte-order mark.
struct AddonPlace {
    bool moved = false;
    std::string at;
    bool enhanced = false;
    bool utf16 = false;
};
// Neither writes nor removes anything while the host's --addons list stands in for the scenario's.
void WriteAddonList(Runner& r, const AddonPlace& place, const std::string& content);
void RemoveAddonList(Runner& r, const AddonPlace& place);
// A file beside the scenario, whole.
std::string ReadScenarioFile(const Runner& r, const std::string& path);

void WriteFileAt(Runner& r, const std::string& path, const std::string& content);
void MakeFolderAt(Runner& r, const std::string& path);
void RemoveAt(Runner& r, const std::string& path);
// Read-only for the player: a file gets the read-only attribute; a folder access rights that let
// this user only read and run (as under Program Files), which Wine keeps as the folder's mode.
void MakeReadOnly(Runner& r, const std::string& path);
// A file held open without sharing, as an editor may hold it, until unlocked or the end. As
// Enhanced: the file, or every file in and below the folder, held reading and sharing only reading,
// as the game holds every file of its folder from its start-up.
void LockFile(Runner& r, const std::string& path, bool asEnhanced);
void UnlockFile(Runner& r, const std::string& path);

}  // namespace host
