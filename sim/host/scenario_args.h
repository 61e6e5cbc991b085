#pragma once
// Readers of a directive's words that more than one directive uses: a setup and the expectation of
// the same thing read their arguments alike.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "scenario_expect.h"
#include "scenario_tokens.h"
#include "scenario_world.h"

namespace host {

// The one word that a directive takes, then the line's end.
std::string Only(Parser& p, const char* what);
int OnlyInt(Parser& p, const char* what);

struct FileLine {
    std::string path;
    std::string content;
};
FileLine PathAndContent(Parser& p);

// Keywords in any order, each with what follows it, to the end of the line.
struct Option {
    const char* keyword;
    std::function<void()> read;
};
void Options(Parser& p, const char* what, std::initializer_list<Option> options);

std::string Face(Parser& p);
void Voice(Parser& p, PedLooks& looks);
std::uint32_t WeaponNamed(Parser& p, const std::string& word);
// WEAPON[=ROUNDS]... [in-hand WEAPON] [armour N], to the end of the line.
Arms ReadArms(Parser& p);
// WEAPON [COMPONENT[=COLOUR]]... [tint N] [rounds N], to the end of the line: components named as
// the game names them (COMPONENT_AT_AR_SUPP), each one the weapon takes, a colour only for a camo.
Fitting ReadFitting(Parser& p);
// [SLOT=DRAWABLE/TEXTURE[/PALETTE]]... [hat | glasses | ears | watch | bracelet=DRAWABLE/TEXTURE]...,
// to the end of the line.
Dress ReadDress(Parser& p);
// How long the game shows its wasted or busted screen: N frames, or as long as it usually does.
int ScreenFrames(Parser& p);
// The frames of one of the game's moments, at least one.
int MomentFrames(Parser& p);

}  // namespace host
