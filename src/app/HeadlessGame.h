#pragma once
// `zelbar --headless`: the real "Game" scene on the player's stores with no window, on a virtual
// clock. With --script FILE it plays the script (app/Script.h) and exits with the script's code;
// without, it runs a few seconds of the start screen and prints what it found.

#include "app/CommandLine.h"

namespace app {

// 0 on success; 2 when the script cannot be read, has a bad line, or asks for something the
// game does not have (the message on standard error names the line).
int RunHeadlessGame(const CommandLine& line);

}  // namespace app
