#pragma once
// `zelbar --headless`: the real "Game" scene on the player's stores with no window, on a virtual
// clock. With --script FILE it plays the script (app/Script.h) and exits with the script's code;
// with --autoplay N the game plays N levels itself (app/Autoplay.h); without either, it runs a
// few seconds of the start screen and prints what it found.

#include <string>

#include "app/CommandLine.h"

namespace app {

class GameSession;

// What the program around the game provides in a headless run: the quit request
// (HeadlessApplication) and a URL opener that only logs (HeadlessUrlOpener).
void InstallHeadlessHost(GameSession& session);

// Loads the "Game" scene on `session` (RegisterGameScene first), with the language `lang` ("fa",
// "en") saved as the player's choice when it is not empty.
void StartGameScene(GameSession& session, const std::string& lang);

// 0 on success; 2 when the script cannot be read, has a bad line, or asks for something the
// game does not have (the message on standard error names the line); 1 when autoplay is stuck.
int RunHeadlessGame(const CommandLine& line);

}  // namespace app
