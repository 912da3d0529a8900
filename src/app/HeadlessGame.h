#pragma once
// `zelbar --headless`: the real "Game" scene on the player's stores with no window, on a virtual
// clock. With --script FILE it plays the script (app/Script.h) and exits with the script's code;
// with --autoplay N the game plays N levels itself (app/Autoplay.h); without either, it runs a
// few seconds of the start screen and prints what it found.

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/Script.h"

namespace app {

// What the program around the game provides in a headless run: the quit request
// (HeadlessApplication), a URL opener that only logs (HeadlessUrlOpener) and store apps that only
// record the intents they are sent (services::RecordingStoreLauncher).
void InstallHeadlessHost(GameSession& session);

// Starts the game as every program does: registers "Game" and the start-up logo's scene and
// loads the logo, which gives way to "Game" after its show (scene/LogoScene.h), with the language
// `lang` ("fa", "en") saved as the player's choice when it is not empty. The window draws the
// logo's frames; a headless run steps through them with WaitForGameScene.
void StartGameScene(GameSession& session, const std::string& lang);

// Steps frames until "Game" is the loaded scene, built and not yet started, as if the programs
// had loaded it directly: scripts, replays and the bot then begin where they always did, only
// the logo's show later on the clock. Does nothing once "Game" is loaded; false, logged, when
// the logo never gives way.
bool WaitForGameScene(GameSession& session);

// The session a command line asks for: its data folder (resolved), assets, seed and market.
SessionOptions SessionOptionsOf(const CommandLine& line);

// The commands of the command line's script. A script that cannot be read or has a bad line is
// reported on standard error, naming the file and the line, and gives nothing.
std::optional<std::vector<ScriptCommand>> ReadCommandLineScript(const CommandLine& line);

// Starts "Game" and plays `commands` on it, the log going into the state lines from start-up on.
// A command the game cannot carry out is reported naming the file. ScriptRunner's exit code.
int PlayScript(GameSession& session, const CommandLine& line, const std::vector<ScriptCommand>& commands);

// Starts "Game" and lets the bot play `levels` levels on it (app/Autoplay.h), its lines on
// standard output and why it stopped on standard error. Autoplayer's exit code.
int PlayAutoplay(GameSession& session, const CommandLine& line);

// 0 on success; 2 when the script cannot be read, has a bad line, or asks for something the
// game does not have (the message on standard error names the line); 1 when autoplay is stuck.
int RunHeadlessGame(const CommandLine& line);

}  // namespace app
