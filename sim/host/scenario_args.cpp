#include "scenario_args.h"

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

void Options(Parser& p, const char* what, std::initializer_list<Option> options) {
    while (!p.AtEnd()) {
        const Option* found = nullptr;
        for (const Option& option : options) {
            if (found == nullptr && p.Accept(option.keyword)) found = &option;
        }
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
            if (weapon == sim::Unarmed) p.Error("bare hands are no weapon to hold; in-hand unarmed puts them in hand");
            int rounds = -1;
            if (equals != std::string::npos) {
                const std::string digits = word.substr(equals + 1);
                if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
                    p.Error("rounds are a whole number, as in pistol=120, not " + Quote(digits));
                }
                rounds = std::stoi(digits);
            }
            arms.weapons.emplace_back(weapon, rounds);
        }
    }
    return arms;
}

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
