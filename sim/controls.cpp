// The game's own controls on the keys the plugin polls, and what the game does with them. The game
// reads the same keys as the plugin (while its window is in front); a control that
// DISABLE_CONTROL_ACTION held back in a frame does nothing in that frame.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "sim/world.h"

namespace sim {
namespace {

// What a player sees the game do on a control; most of them act only in menus of the game's own
// that the simulated game does not have, and show nothing.
enum class Effect {
    None,
    OpenPhone,
    PhoneUp,
    PhoneDown,
    PhoneSelect,
    PutPhoneAway,
    SkipCutscene,
    FlyUp,
    FlyDown,
    PitchUp,
    PitchDown,
    Detonate,
};

struct ControlInfo {
    GameControl control;
    Effect effect;
};

const bool Held = true;
const bool Press = false;

// Every control whose default keyboard binding is one of the menu's keys, the chord's G among them
// (data/game/controls.tsv), leaving out the replay editor's own.
const ControlInfo Controls[] = {
    {{27, "INPUT_PHONE", VK_UP, Press}, Effect::OpenPhone},
    {{172, "INPUT_CELLPHONE_UP", VK_UP, Press}, Effect::PhoneUp},
    {{188, "INPUT_FRONTEND_UP", VK_UP, Press}, Effect::None},
    {{173, "INPUT_CELLPHONE_DOWN", VK_DOWN, Press}, Effect::PhoneDown},
    {{187, "INPUT_FRONTEND_DOWN", VK_DOWN, Press}, Effect::None},
    {{18, "INPUT_SKIP_CUTSCENE", VK_RETURN, Press}, Effect::SkipCutscene},
    {{176, "INPUT_CELLPHONE_SELECT", VK_RETURN, Press}, Effect::PhoneSelect},
    {{191, "INPUT_FRONTEND_RDOWN", VK_RETURN, Press}, Effect::None},
    {{201, "INPUT_FRONTEND_ACCEPT", VK_RETURN, Press}, Effect::None},
    {{215, "INPUT_FRONTEND_ENDSCREEN_ACCEPT", VK_RETURN, Press}, Effect::None},
    {{177, "INPUT_CELLPHONE_CANCEL", VK_BACK, Press}, Effect::PutPhoneAway},
    {{194, "INPUT_FRONTEND_RRIGHT", VK_BACK, Press}, Effect::None},
    {{202, "INPUT_FRONTEND_CANCEL", VK_BACK, Press}, Effect::None},
    {{10, "INPUT_SCRIPTED_FLY_ZUP", VK_PRIOR, Held}, Effect::FlyUp},
    {{208, "INPUT_FRONTEND_RT", VK_PRIOR, Press}, Effect::None},
    {{11, "INPUT_SCRIPTED_FLY_ZDOWN", VK_NEXT, Held}, Effect::FlyDown},
    {{207, "INPUT_FRONTEND_LT", VK_NEXT, Press}, Effect::None},
    {{111, "INPUT_VEH_FLY_PITCH_UP_ONLY", VK_NUMPAD8, Held}, Effect::PitchUp},
    {{127, "INPUT_VEH_SUB_PITCH_UP_ONLY", VK_NUMPAD8, Held}, Effect::None},
    {{110, "INPUT_VEH_FLY_PITCH_UD", VK_NUMPAD5, Held}, Effect::None},
    {{112, "INPUT_VEH_FLY_PITCH_DOWN_ONLY", VK_NUMPAD5, Held}, Effect::PitchDown},
    {{126, "INPUT_VEH_SUB_PITCH_UD", VK_NUMPAD5, Held}, Effect::None},
    {{128, "INPUT_VEH_SUB_PITCH_DOWN_ONLY", VK_NUMPAD5, Held}, Effect::None},
    {{47, "INPUT_DETONATE", 'G', Press}, Effect::Detonate},
    {{58, "INPUT_THROW_GRENADE", 'G', Press}, Effect::None},
    {{113, "INPUT_VEH_FLY_UNDERCARRIAGE", 'G', Press}, Effect::None},
    {{183, "INPUT_CELLPHONE_CAMERA_GRID", 'G', Press}, Effect::None},
};

void Tell(World& w, const char* what) { w.gameEvents.push_back(GameEvent{what, w.frame}); }

// Once the phone is out it takes the arrow keys, Enter and Backspace; until then Up brings it out.
void Act(World& w, Effect effect, bool phoneOut) {
    switch (effect) {
        case Effect::None: break;
        case Effect::OpenPhone:
            if (!phoneOut) {
                w.phoneOut = true;
                Tell(w, "phone opened");
            }
            break;
        case Effect::PhoneUp: if (phoneOut) Tell(w, "phone: up"); break;
        case Effect::PhoneDown: if (phoneOut) Tell(w, "phone: down"); break;
        case Effect::PhoneSelect: if (phoneOut) Tell(w, "phone: select"); break;
        case Effect::PutPhoneAway:
            if (phoneOut) {
                w.phoneOut = false;
                Tell(w, "phone put away");
            }
            break;
        case Effect::SkipCutscene:
            if (!phoneOut) {
                Tell(w, "cutscene skipped");
                w.cutsceneFrames = 0;
            }
            break;
        case Effect::FlyUp: Tell(w, "scripted camera flies up"); break;
        case Effect::FlyDown: Tell(w, "scripted camera flies down"); break;
        case Effect::PitchUp: Tell(w, "aircraft pitches up"); break;
        case Effect::PitchDown: Tell(w, "aircraft pitches down"); break;
        case Effect::Detonate: Tell(w, "sticky bombs detonated"); break;
    }
}

}  // namespace

std::vector<GameControl> GameControlTable() {
    std::vector<GameControl> table;
    for (const ControlInfo& c : Controls) table.push_back(c.control);
    return table;
}

void ActOnGameControls(World& w) {
    bool down[256];
    for (int key = 0; key < 256; ++key) down[key] = w.keys[key] && w.foreground == Foreground::Game;
    // Every control sees the phone as it was when the frame began: the Up that brings it out is
    // not also its first step up.
    const bool phoneOut = w.phoneOut;
    w.controlsActed.clear();
    for (const ControlInfo& info : Controls) {
        const GameControl& c = info.control;
        // A press counts in the frame its key goes down, whether or not that frame held it back.
        const bool pressed = down[c.key] && !w.gameKeysDown[c.key];
        const bool acts = !w.controlsHeldBack[c.index] && (c.held ? down[c.key] : pressed);
        // A held control shows once as it starts to act, not in every frame it goes on.
        const bool starts = acts && !(c.held && w.controlsActing[c.index]);
        if (c.held) w.controlsActing[c.index] = acts;
        if (!acts) continue;
        w.controlsActed.push_back(c.index);
        if (starts) Act(w, info.effect, phoneOut);
    }
    std::memcpy(w.gameKeysDown, down, sizeof down);
    w.controlsHeldLastFrame = static_cast<int>(std::count(std::begin(w.controlsHeldBack), std::end(w.controlsHeldBack), true));
    std::fill(std::begin(w.controlsHeldBack), std::end(w.controlsHeldBack), false);
}

}  // namespace sim
