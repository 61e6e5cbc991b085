/*
 * Builds and changes the simulated machine a scenario runs in: the profile and Documents folders,
 * the game folder and its executable, the add-on list, files the scenario writes, removes, locks
 * or makes read-only, and the player's models, weapons, clothes and health in sim::TheWorld().
 * BeginWorld sets the starting state by calling SetProfile, SetDocuments and SetProcess in turn
 * and, when --addons names a list, copies it in and installs its models. State is shared through
 * r.places (folders, executable, documents mode, write stamps, held locks) and through the world's
 * documentsPath, exePath and models. Failures end the scenario through Unusable or a thrown Stop.
 */
#include "scenario_world.h"

#include <windows.h>
// After <windows.h>, which it builds on.
#include <sddl.h>

#include "files.h"
#include "scenario_install.h"
#include "scenario_runner.h"
#include "sim/player_files.h"
#include "sim/wide.h"
#include "sim/world.h"

namespace host {
namespace {

// The add-on list in the profile's Documents folder, or in the folder the lookup answers.
std::string AddonListPath(const Runner& r, const AddonPlace& place) {
    // A moved place goes through ResolvePath with a documents: prefix; otherwise the path is fixed
    // under the profile's own Documents folder, whatever SetDocuments last chose.
    const std::string list = place.enhanced ? sim::EnhancedAddonListInDocuments() : sim::AddonListInDocuments();
    return place.moved ? ResolvePath(r, "documents:" + list)
                       : JoinPath(DocumentsOf(r.places.profileDir), list);
}

void PutAddonList(const Runner& r, const std::string& content, const AddonPlace& place) {
    if (!WriteBytes(AddonListPath(r, place), content)) Unusable(r, "cannot write the add-on list");
}

// The add-on list's folders of both editions in a Documents folder.
bool MakeUserFolders(const std::string& documents) {
    // Both editions' folders are made every time, so either edition's list can be written without
    // further setup; && stops at the first failure.
    return MakeDirectories(JoinPath(documents, sim::AddonFolderInDocuments())) &&
           MakeDirectories(JoinPath(documents, sim::EnhancedAddonFolderInDocuments()));
}

// A stand-in for the game's executable, which only its name tells apart (and its version, when it
// has one), with the script hook and the edition's ASI loader beside it.
void PutExecutable(Runner& r) {
    const std::string path = JoinPath(r.places.gameDir, r.places.executable);
    // Without a version the file is just the two bytes MZ; with one, StampVersion handles it and
    // the comma expression yields false, so only the unversioned write can report failure here.
    if (r.places.exeVersion.empty() ? !WriteBytes(path, "MZ") : (StampVersion(r, path, r.places.exeVersion), false)) {
        Unusable(r, "cannot write " + path);
    }
    sim::TheWorld().exePath = path;
    PutPieces(r);
}

// The six characters std::isspace accepts in the C locale, tested directly.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A list of one's own (--addons) comes from a game that has its models: each name between <Name>
// and </Name>, trimmed, is installed, a ped unless --vehicles or --props names it. The scenario's
// own model lines come after, and may change any of them.
void InstallListedModels(const Runner& r, const std::string& list) {
    int peds = 0;
    // Each search resumes at the </Name> just found, so no name is read twice; a <Name> with no
    // closing tag ends the scan.
    for (std::size_t at = list.find("<Name>"); at != std::string::npos; at = list.find("<Name>", at)) {
        const std::size_t begin = at + 6, end = list.find("</Name>", begin);
        if (end == std::string::npos) break;
        std::size_t first = begin, last = end;
        while (first < last && IsBlank(list[first])) ++first;
        while (last > first && IsBlank(list[last - 1])) --last;
        at = end;
        // A name of only blanks is skipped and not counted.
        if (first == last) continue;
        ModelOptions installed;
        // setKind with the kind left at its default overwrites any earlier kind; the message below
        // reports these as peds.
        installed.setKind = true;
        SetModel(list.substr(first, last - first), installed);
        ++peds;
    }
    std::string marked;
    // The --vehicles and --props names are applied after the whole list, so they override the ped
    // kind; a name absent from the list is still added as a new model.
    for (const auto& group : {std::make_pair(&r.options.vehicles, sim::ModelKind::Vehicle),
                              std::make_pair(&r.options.props, sim::ModelKind::Prop)}) {
        for (const std::string& name : *group.first) {
            ModelOptions o;
            o.setKind = true;
            o.kind = group.second;
            SetModel(name, o);
            marked += (marked.empty() ? "" : ", ") + name + (group.second == sim::ModelKind::Vehicle ? " (a vehicle)" : " (a prop)");
        }
    }
    // The count is per <Name> entry, so a name listed twice counts twice.
    Print(0, "the add-on list " + r.options.addonsPath + ": the game has the " + std::to_string(peds) +
                 " models it names, as peds" + (marked.empty() ? std::string() : " but " + marked));
}

// A UTF-8 text as UTF-16 bytes, little-endian, after a byte-order mark.
std::string Utf16Bytes(const std::string& text) {
    // Each UTF-16 unit is written low byte first; wchar_t is 16 bits on Windows, so c >> 8 is the
    // high byte, and a surrogate pair comes out as two units.
    const std::wstring wide = sim::Utf16(text);
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : wide) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8 & 0xFF);
    }
    return bytes;
}

}  // namespace

// The profile's folders are made before SetProfile points USERPROFILE at them, and SetDocuments
// then follows that profile; the supplied list goes to the default AddonPlace.
void BeginWorld(Runner& r) {
    if (!MakeUserFolders(DocumentsOf(r.places.profileDir))) Unusable(r, "cannot create the profile's user folders");
    SetProfile(r, "normal", 0, std::string());
    SetDocuments(r, "usual", std::string());
    SetProcess(r, sim::LegacyExecutable, std::string());
    if (!r.options.addonsPath.empty()) {
        std::string content;
        if (!ReadBytes(r.options.addonsPath, content)) throw Stop{ScenarioUnusable, "cannot read " + r.options.addonsPath};
        PutAddonList(r, content, AddonPlace());
        InstallListedModels(r, content);
    }
}

// Looks the model up by its name's hash and adds it if absent, so repeated calls refine one model;
// each field changes only when asked, by setFrames or setKind or a flag of 0 or more, and -1
// leaves it.
void SetModel(const std::string& name, const ModelOptions& o) {
    sim::World& w = sim::TheWorld();
    auto found = w.models.find(sim::HashKey(name));
    sim::Model& m = found != w.models.end() ? found->second : w.AddModel(name);
    m.name = name;
    if (o.setFrames) m.framesToLoad = o.framesToLoad;
    if (o.male >= 0) m.male = o.male != 0;
    if (o.setKind) m.kind = o.kind;
    if (o.valid >= 0) m.valid = o.valid != 0;
    if (o.inImage >= 0) m.inCdImage = o.inImage != 0;
    if (o.maxHealth >= 0) m.maxHealth = o.maxHealth;
}

void GivePlayer(const Arms& arms) {
    sim::Ped& player = sim::TheWorld().Player();
    for (const auto& weapon : arms.weapons) {
        player.Arm(weapon.first, weapon.second);  // without rounds, the count of its type stays
    }
    // A weapon of 0 keeps the one in hand, and an armour below 0 keeps the current armour.
    if (arms.inHand != 0) player.weaponInHand = arms.inHand;
    if (arms.armour >= 0) player.armour = arms.armour;
}

void FitPlayerWeapon(const Runner& r, const Fitting& fitting) {
    sim::Ped& player = sim::TheWorld().Player();
    // The weapon must already be held, e.g. given by GivePlayer earlier in the scenario.
    if (player.weapons.count(fitting.weapon) == 0) Unusable(r, "the player holds no " + sim::WeaponWord(fitting.weapon) + " to fit");
    for (const auto& part : fitting.parts) {
        player.FitPart(fitting.weapon, part.first);
        // A camo colour below 0 fits the part without recording a colour.
        if (part.second >= 0) player.camoColours[{fitting.weapon, part.first}] = part.second;
    }
    if (fitting.tint >= 0) player.tints[fitting.weapon] = fitting.tint;
    // Rounds go to the ammunition entry RoundsInUse names for the weapon, not to the weapon
    // itself.
    if (fitting.rounds >= 0) player.ammo[player.RoundsInUse(fitting.weapon)] = fitting.rounds;
}

void DressPlayer(const Dress& dress) {
    sim::Clothes& clothes = sim::TheWorld().Player().clothes;
    for (const auto& component : dress.components) {
        // Each component's three numbers are drawable, texture and palette, in that order.
        clothes.drawable[component.first] = component.second[0];
        clothes.texture[component.first] = component.second[1];
        clothes.palette[component.first] = component.second[2];
    }
    for (const auto& prop : dress.props) clothes.props[prop.first] = prop.second;
}

void SetPlayerHealth(int health, int maxHealth) {
    sim::Ped& player = sim::TheWorld().Player();
    // A maxHealth below 0 keeps the current maximum; health is set as given, without comparing it
    // to the maximum.
    if (maxHealth >= 0) player.maxHealth = maxHealth;
    player.health = health;
}

void SetProfile(Runner& r, const std::string& mode, int length, const std::string& folder) {
    Places& p = r.places;
    // "missing" removes USERPROFILE, "empty" sets it to nothing, "padded" lengthens the real path,
    // "folder" moves the profile under root; any other mode, such as "normal", points USERPROFILE
    // at the current profileDir.
    if (mode == "missing") {
        SetEnvironmentVariableW(L"USERPROFILE", nullptr);
    } else if (mode == "empty") {
        SetEnvironmentVariableW(L"USERPROFILE", L"");
    } else if (mode == "padded") {
        // Still names the real profile, so only the length, in characters, keeps the list from being read.
        std::wstring value = sim::Utf16(p.profileDir);
        // The target length must exceed the path's. For C:\p (4 characters) and 9, the odd gap of
        // 5 adds one \, then \. twice gives C:\p\\.\., exactly 9 characters.
        if (static_cast<int>(value.size()) + 1 > length) Unusable(r, "the profile path is already longer than that");
        if ((length - static_cast<int>(value.size())) % 2 != 0) value += L"\\";
        while (static_cast<int>(value.size()) < length) value += L"\\.";
        SetEnvironmentVariableW(L"USERPROFILE", value.c_str());
    } else {
        if (mode == "folder") {
            p.profileDir = JoinPath(p.root, folder);
            if (!MakeUserFolders(DocumentsOf(p.profileDir))) {
                Unusable(r, "cannot create the profile " + folder);
            }
            // Only a usual Documents follows the new profile; a moved or failing Documents stays
            // as it was.
            if (p.documentsMode == "usual") SetDocuments(r, "usual", std::string());
        }
        SetEnvironmentVariableW(L"USERPROFILE", sim::Utf16(p.profileDir).c_str());
    }
}

void SetDocuments(Runner& r, const std::string& mode, const std::string& path) {
    sim::World& w = sim::TheWorld();
    r.places.documentsMode = mode;
    // "fails" leaves the world with no Documents path, while "moved" first makes both editions'
    // add-on folders at the resolved path.
    if (mode == "fails") {
        w.documentsPath.clear();
    } else if (mode == "moved") {
        std::string folder = ResolvePath(r, path);
        if (!MakeUserFolders(folder)) {
            Unusable(r, "cannot create the Documents folder " + path);
        }
        w.documentsPath = folder;
    } else {
        w.documentsPath = DocumentsOf(r.places.profileDir);
    }
}

void SetGameFolder(Runner& r, const std::string& name) {
    Places& p = r.places;
    // Refused while the plugin is loaded.
    if (r.library.plugin != nullptr) Unusable(r, "the game folder moves only while the plugin is unloaded");
    p.gameDir = JoinPath(p.root, name);
    if (!MakeDirectories(p.gameDir)) Unusable(r, "cannot create the game folder " + name);
    p.gamePlugin = JoinPath(p.gameDir, sim::PluginFileName);
    // The new folder starts without the plugin's copy, so pluginCopied is cleared.
    p.pluginCopied = false;
    // Writes the current executable into the new folder; the old folder and its files are left
    // where they are.
    PutExecutable(r);
}

void SetProcess(Runner& r, const std::string& executable, const std::string& version) {
    // The previous executable is removed before the name changes; BeginWorld's first call finds no
    // name and removes nothing.
    if (!r.places.executable.empty()) RemoveTree(JoinPath(r.places.gameDir, r.places.executable));
    r.places.executable = executable;
    r.places.exeVersion = version;
    PutExecutable(r);
}

void WriteAddonList(Runner& r, const AddonPlace& place, const std::string& content) {
    // With --addons the supplied list stands, so the scenario's own writes and removals of the
    // list are ignored.
    if (!r.options.addonsPath.empty()) return;
    const std::string bytes = place.utf16 ? Utf16Bytes(content) : content;
    // An empty `at` means the list's usual place; otherwise the bytes go to the scenario's path
    // through WriteFileAt, which also records a stamp.
    if (place.at.empty()) {
        PutAddonList(r, bytes, place);
    } else {
        WriteFileAt(r, place.at, bytes);
    }
}

void RemoveAddonList(Runner& r, const AddonPlace& place) {
    if (!r.options.addonsPath.empty()) return;
    if (place.at.empty()) {
        RemoveTree(AddonListPath(r, place));
    } else {
        RemoveAt(r, place.at);
    }
}

std::string ReadScenarioFile(const Runner& r, const std::string& path) {
    std::string content;
    // The path is taken relative to the scenario, not through ResolvePath.
    const std::string source = ScenarioRelative(r, path);
    if (!ReadBytes(source, content)) Unusable(r, "cannot read " + source);
    return content;
}

void WriteFileAt(Runner& r, const std::string& path, const std::string& content) {
    const std::string target = ResolvePath(r, path);
    // A folder that cannot be made is not reported here; the write that follows fails instead.
    MakeDirectories(ParentFolder(target));
    if (!WriteBytes(target, content)) Unusable(r, "cannot write " + path);
    // The stamp is recorded under the resolved path, right after the write.
    if (!StampOf(target, r.places.written[target])) Unusable(r, "cannot stat " + path);
}

void MakeFolderAt(Runner& r, const std::string& path) {
    if (!MakeDirectories(ResolvePath(r, path))) Unusable(r, "cannot create the folder " + path);
}

void RemoveAt(Runner& r, const std::string& path) {
    if (!RemoveTree(ResolvePath(r, path))) Unusable(r, "cannot remove " + path);
}

void MakeReadOnly(Runner& r, const std::string& path) {
    const std::wstring target = sim::Utf16(ResolvePath(r, path));
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) Unusable(r, "cannot make " + path + " read-only: it is not there");
    // A file only gets the read-only attribute added to its others; a folder instead gets a
    // protected access list.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        if (!SetFileAttributesW(target.c_str(), attributes | FILE_ATTRIBUTE_READONLY)) {
            Unusable(r, "cannot make " + path + " read-only: " + WindowsErrorText(GetLastError()));
        }
        return;
    }
    // Everyone may read the folder and go through it; nobody may add to it or change it.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;OICI;FRFX;;;WD)", SDDL_REVISION_1, &descriptor,
                                                              nullptr) ||
        !SetFileSecurityW(target.c_str(), DACL_SECURITY_INFORMATION, descriptor)) {
        Unusable(r, "cannot make " + path + " read-only: " + WindowsErrorText(GetLastError()));
    }
    LocalFree(descriptor);
}

void LockFile(Runner& r, const std::string& path, bool asEnhanced) {
    const std::string target = ResolvePath(r, path);
    // Each resolved path can hold one lock at a time.
    if (r.places.locks.count(target) != 0) Unusable(r, path + " is locked already");
    // As the enhanced edition, every file FilesAt returns is opened with read sharing; otherwise
    // the single file is opened with no sharing, so any other open of it fails while held.
    const std::vector<std::string> files = asEnhanced ? FilesAt(target) : std::vector<std::string>{target};
    // Handles are stored under the target as they open, so those opened before a failure stay in
    // the map.
    std::vector<HANDLE>& held = r.places.locks[target];
    for (const std::string& file : files) {
        HANDLE handle = CreateFileW(sim::Utf16(file).c_str(), GENERIC_READ, asEnhanced ? FILE_SHARE_READ : 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) Unusable(r, "cannot lock " + file + ": " + WindowsErrorText(GetLastError()));
        held.push_back(handle);
    }
    // A target where FilesAt finds no file counts as a failure.
    if (held.empty()) Unusable(r, "cannot lock " + path + ": no file there");
}

void UnlockFile(Runner& r, const std::string& path) {
    const auto found = r.places.locks.find(ResolvePath(r, path));
    if (found == r.places.locks.end()) Unusable(r, path + " is not locked");
    // Closes every handle held for the path and forgets it, so it can be locked again.
    for (HANDLE file : found->second) CloseHandle(file);
    r.places.locks.erase(found);
}

}  // namespace host
