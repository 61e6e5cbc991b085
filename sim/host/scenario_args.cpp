/*
 * Reads the words of a directive's line for the readers that several directives share. Only and
 * OnlyInt read one word and then require the line's end. Options, ReadArms, ReadFitting and
 * ReadDress read words until the line runs out. Each reader checks names and numbers against sim's
 * tables (WeaponOfWord, TintsOf, FitOf, PedComponents) and reports anything outside them through
 * `p.Error`, quoting the word it read.
 */
#include "scenario_args.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "sim/world.h"

namespace host {

std::string Only(Parser& p, const char* what) {
    std::string text = p.Text(what);
    p.End();
    return text;
}

int OnlyInt(Parser& p, const char* what) {
    const int value = p.Int(what);
    p.End();
    return value;
}

FileLine PathAndContent(Parser& p) {
    FileLine file;
    file.path = p.Text("path");
    file.content = p.Text("content");
    return file;
}

// Each round tries the keywords in list order, and the `found == nullptr` guard makes the first
// accepted one win. Its `read` then consumes what follows it. A keyword may appear again later on
// the line, and its `read` runs again each time.
void Options(Parser& p, const char* what, std::initializer_list<Option> options) {
    while (!p.AtEnd()) {
        const Option* found = nullptr;
        for (const Option& option : options) {
            if (found == nullptr && p.Accept(option.keyword)) found = &option;
        }
        // Peek names the unknown word without consuming it.
        if (found == nullptr) p.Error(std::string("unknown ") + what + " " + Quote(p.Peek().text));
        found->read();
    }
}

std::string Face(Parser& p) {
    std::string face = p.Text("face");
    if (face != "male" && face != "female" && face != "mixed" && face != "none") {
        p.Error("a face is male, female, mixed or none, not " + Quote(face));
    }
    return face;
}

void Voice(Parser& p, PedLooks& looks) {
    looks.voice = true;
    looks.voiceName = p.Text("voice");
}

std::uint32_t WeaponNamed(Parser& p, const std::string& word) {
    const std::uint32_t weapon = sim::WeaponOfWord(word);
    if (weapon == 0) {
        p.Error("no weapon " + Quote(word) + ": a weapon is named as in the game's list, in lower case and without "
                "WEAPON_ (pistol, combatpistol, knife, parachute), bare hands as unarmed");
    }
    return weapon;
}

namespace {

// A limit of 9 digits keeps `stoi` within an int (999,999,999 fits). A sign, a space or empty text
// fails the check, so "" and "-3" are both refused with `rule`.
int WholeNumber(Parser& p, const std::string& digits, const std::string& rule) {
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
        p.Error(rule + ", not " + Quote(digits));
    }
    return std::stoi(digits);
}

}  // namespace

// A word that is neither `in-hand` nor `armour` is a weapon with an optional `=ROUNDS`. For
// example, "pistol=120" adds pistol with 120 rounds, and "knife" adds knife with rounds -1,
// meaning no count was written.
Arms ReadArms(Parser& p) {
    Arms arms;
    while (!p.AtEnd()) {
        if (p.Accept("in-hand")) {
            arms.inHand = WeaponNamed(p, p.Text("weapon in hand"));
        } else if (p.Accept("armour")) {
            arms.armour = p.Int("armour");
            if (arms.armour > 100) p.Error("armour is 0 to 100");
        } else {
            const std::string word = p.Text("weapon");
            const std::size_t equals = word.find('=');
            const std::uint32_t weapon = WeaponNamed(p, word.substr(0, equals));
            // Unarmed is accepted as the weapon in hand but not as an entry in the list of weapons
            // carried.
            if (weapon == sim::Unarmed) p.Error("bare hands are no weapon to hold; in-hand unarmed puts them in hand");
            int rounds = -1;
            if (equals != std::string::npos) {
                rounds = WholeNumber(p, word.substr(equals + 1), "rounds are a whole number, as in pistol=120");
            }
            arms.weapons.emplace_back(weapon, rounds);
        }
    }
    return arms;
}

// The weapon comes first, and its tint count bounds `tint`: with 8 tints, 0 to 7 pass and 8 fails.
// Any other word is a component, split at '=' and hashed with HashKey. FitOf then refuses a
// component the weapon cannot take or one it already comes with. A colour, as in "CAMO=3", is
// allowed only when the fit is Camo; otherwise the colour is -1.
Fitting ReadFitting(Parser& p) {
    Fitting fitting;
    fitting.weapon = WeaponNamed(p, p.Text("weapon"));
    const std::string weapon = sim::WeaponWord(fitting.weapon);
    const int tints = sim::TintsOf(fitting.weapon);
    while (!p.AtEnd()) {
        if (p.Accept("tint")) {
            fitting.tint = p.Int("tint");
            if (fitting.tint >= tints) p.Error(weapon + " takes the tints 0 to " + std::to_string(tints - 1));
        } else if (p.Accept("rounds")) {
            fitting.rounds = p.Int("rounds");
        } else {
            const std::string word = p.Text("component");
            const std::size_t equals = word.find('=');
            const std::uint32_t component = sim::HashKey(word.substr(0, equals));
            const sim::Fit fit = sim::FitOf(fitting.weapon, component);
            if (fit == sim::Fit::No) p.Error(weapon + " takes no " + word.substr(0, equals) + ", as the game's list has it");
            if (fit == sim::Fit::Default) p.Error(weapon + " comes with " + word.substr(0, equals));
            int colour = -1;
            if (equals != std::string::npos) {
                if (fit != sim::Fit::Camo) p.Error("only a camo takes a colour, not " + word.substr(0, equals));
                colour = WholeNumber(p, word.substr(equals + 1), "a colour is a whole number, as in CAMO=3");
            }
            fitting.parts.emplace_back(component, colour);
        }
    }
    return fitting;
}

// Maps the prop words to their prop indices. The text after '=' is scanned as up to three
// slash-separated numbers, and `read` counts how many were found.
Dress ReadDress(Parser& p) {
    static const std::pair<const char*, std::int32_t> anchors[] = {
        {"hat", 0}, {"glasses", 1}, {"ears", 2}, {"watch", 6}, {"bracelet", 7}};
    Dress dress;
    while (!p.AtEnd()) {
        const std::string word = p.Text("component or prop");
        const std::size_t equals = word.find('=');
        int values[3] = {0, 0, 0};
        const int read = equals == std::string::npos ? 0
                         : std::sscanf(word.c_str() + equals + 1, "%d/%d/%d", &values[0], &values[1], &values[2]);
        const std::string name = word.substr(0, equals);
        const auto anchor = std::find_if(std::begin(anchors), std::end(anchors), [&](const auto& a) { return name == a.first; });
        if (anchor != std::end(anchors)) {
            // A prop needs exactly two numbers: "hat=3/1" sets props[0] to {3, 1}, while
            // "hat=3/1/2" is refused.
            if (read != 2) p.Error("a prop is worn as " + name + "=DRAWABLE/TEXTURE");
            dress.props[anchor->second] = sim::Prop{values[0], values[1]};
            continue;
        }
        // A component slot is a plain digit string below PedComponents and needs at least two
        // numbers. The palette left out stays 0, so "4=10/2" sets components[4] to {10, 2, 0}.
        const int slot = name.find_first_not_of("0123456789") == std::string::npos && !name.empty() ? std::stoi(name) : -1;
        if (slot < 0 || slot >= sim::PedComponents || read < 2) {
            p.Error("a component is worn as SLOT=DRAWABLE/TEXTURE[/PALETTE], SLOT 0 to 11; a prop as hat, glasses, ears, watch "
                    "or bracelet=DRAWABLE/TEXTURE; not " + Quote(word));
        }
        dress.components[slot] = {values[0], values[1], values[2]};
    }
    return dress;
}

// With no word left, the game's usual RespawnScreenFrames is used; otherwise the one number given
// must be 1 or more.
int ScreenFrames(Parser& p) {
    const int frames = p.AtEnd() ? sim::World::RespawnScreenFrames : OnlyInt(p, "frames of the screen");
    if (frames < 1) p.Error("the game shows its screen for at least one frame");
    return frames;
}

int MomentFrames(Parser& p) {
    const int frames = OnlyInt(p, "frames");
    if (frames < 1) p.Error("a moment of the game's lasts at least one frame");
    return frames;
}

}  // namespace host
