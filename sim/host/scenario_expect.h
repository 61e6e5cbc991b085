#pragma once
// What the game must show: the feed, the sounds, what the game did on its controls, the player, the
// companions, the drawn menu, the keys polled, the files and folders, the model streaming, the
// folder lookups and file opens.
// Each holds or stops the scenario with "expected ..., found ...".
#include <string>
#include <vector>

#include "scenario_world.h"

namespace host {

struct Runner;

// The notifications, sounds and what the game did on its own controls ("phone opened") since the
// previous such expectation, in order.
void ExpectFeed(Runner& r, const std::vector<std::string>& expected);
void ExpectSounds(Runner& r, const std::vector<std::string>& expected);
void ExpectGameEvents(Runner& r, const std::vector<std::string>& expected);

// What is expected of a ped's voice and face; the parts not named are not checked. Any ped looked
// at must have a voice the game has, and any freemode ped a face of its own sex, all the same.
struct PedLooks {
    bool voice = false;     // checked: voiceName, or no voice when it is empty
    std::string voiceName;
    std::string face;       // male, female, mixed or none (no head blend); empty: not checked
};
void ExpectPlayer(const Runner& r, const std::string& model, const PedLooks& looks);
// The player holds exactly these weapons, with the rounds, weapon in hand and armour named.
void ExpectWeapons(const Runner& r, const Arms& expected);
// The player's weapon carries exactly these parts and camos beyond those it comes with (and those
// it comes with), the colours named, the tint (0 unless named) and the rounds named.
void ExpectFitted(const Runner& r, const Fitting& expected);
// The player's counts of these ammo types, named as the game names them.
void ExpectRounds(const Runner& r, const std::vector<std::pair<std::string, int>>& expected);
void ExpectHealth(const Runner& r, int health, int maxHealth);
// The player wears exactly this: the components named, the defaults elsewhere, and only the props named.
void ExpectWearing(const Runner& r, const Dress& expected);
// The hash in the player's model record, and nothing else of the record changed.
void ExpectActiveHash(const Runner& r, const std::string& model);

// The living companions, in spawn order.
void ExpectCompanions(const Runner& r, const std::vector<std::string>& expected);
struct CompanionCheck {
    bool mission = false;
    bool group = false;
    bool side = false;  // in the player's relationship group
    PedLooks looks;
};
void ExpectCompanion(const Runner& r, const std::string& model, const CompanionCheck& check);
// The latest body of a companion of the model still in the world: held (a mission entity in the
// player's group), released (handed back to the game, out of the group), or none.
void ExpectBody(const Runner& r, const std::string& model, const std::string& state);

// The menu as drawn in the last completed frame.
struct MenuCheck {
    bool shown = true;
    bool page = false;
    int pageNumber = 0;
    int pages = 0;
    bool items = false;
    int itemCount = 0;
    bool selected = false;
    bool selectedNone = false;
    std::string selectedName;
    bool fitting = false;    // every row's name on its bar
    bool whole = false;      // the selected name shown whole beneath the page line
    bool wholeNone = false;  // ... or not at all
    std::string wholeName;
    std::string highlight;
    // In pixels of the screen, each within one: the bars' width, a name's inset from the bars'
    // left edge, the bars' margin to the screen's right edge.
    bool pixels = false;
    int barPixels = 0, insetPixels = 0, marginPixels = 0;
};
void ExpectMenu(const Runner& r, const MenuCheck& check);
void ExpectRows(const Runner& r, const std::vector<std::string>& expected);
// Since the step began.
void ExpectDrawnFrames(const Runner& r, int expected);
void ExpectPolls(const Runner& r, int key, int expected);

// untouched: also the very file that `file` last put there, never written since.
void ExpectFile(const Runner& r, const std::string& path, const std::string& expected, bool untouched);
void ExpectMissing(const Runner& r, const std::string& path);
void ExpectFolder(const Runner& r, const std::string& path);

// A model's streaming counts; -1: not checked.
struct ModelCounts {
    int requests = -1;
    int releases = -1;
    int checks = -1;
};
void ExpectModel(const Runner& r, const std::string& name, const ModelCounts& expected);
// Since the last load.
void ExpectFolderLookups(const Runner& r, int expected);
void ExpectOpens(const Runner& r, const std::string& path, int expected);

}  // namespace host
