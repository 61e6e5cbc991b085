#pragma once
// The words for what runs the plugin: the game folder's install, the script hook's log, the check
// not being in a game folder, and the Wine or Proton prefix it ran in.
#include <string>

#include "judgement.h"
#include "words.h"

// "1.0.3095.0"
std::string VersionText(const FileVersion& version);
// "the ASI loader, dinput8.dll, is not in the game folder": what keeps the menu away, after
// "There is no menu: ".
std::string BlockerText(const GameInput& game, const GameJudgement& judged);
// The steps NoGameHere, CopyCheckThere, Install..., Move...Up, NewerHook, WrongPrefix and ListChanged.
void InstallStep(const Finding& finding, const CheckInput& input, const CheckJudgement& judged, Steps& steps);
// The header's lines on the install beside the executable, the game's version and the hook's log.
void InstallLines(const GameInput& game, const HookLog& log, std::string& out);
// The header's line on where the check ran, under Wine; empty elsewhere.
std::string WhereItRan(const CheckInput& input, const CheckJudgement& judged);
