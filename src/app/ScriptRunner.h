#pragma once
// Plays a parsed script (app/Script.h) on a running game session: pointer events and the back key
// go through the input system's injection, so they take the same path as a real finger; `state`
// prints one JSON line (app/SceneState.h) to `out`.
//
// Gestures take game time (app/Finger.h): `click` is a press, one frame, a release and one
// frame; `swipe-car` is a press where the main camera shows the middle of the car, two frames of
// 40 px drag each, a release and one frame. The raw `down`, `drag`, `up`, `back` and `type` only
// queue their event: the next frame of an `advance` (or of a gesture) delivers it.

#include <cstdio>
#include <string>
#include <vector>

#include "app/Finger.h"
#include "app/Script.h"

namespace app {

class GameSession;
class StateReporter;

class ScriptRunner {
public:
    // Exit codes of a scripted run.
    static constexpr int kDone = 0;
    static constexpr int kBadScript = 2;

    ScriptRunner(GameSession& session, StateReporter& reporter, std::FILE* out);

    // Waits for "Game" first (WaitForGameScene: the start-up logo plays out), then runs every
    // command in order and returns kDone, or stops at the first command that cannot
    // be carried out (no such object, no car at that index, ...) and returns kBadScript with
    // error() naming the line. The run also ends, with kDone, when the game quits.
    int Run(const std::vector<ScriptCommand>& commands);
    const std::string& error() const { return error_; }

private:
    // Empty when the command was carried out; otherwise what went wrong.
    std::string Execute(const ScriptCommand& command);
    std::string SwipeCar(int index, const engine::Vector2& direction);
    std::string PickLanguage(const std::string& code);
    std::string Undo();
    std::string SetAds(const std::string& setting, const std::string& value);
    std::string SetSoundSwitch(const std::string& name, bool on);

    GameSession& session_;
    Finger finger_;
    StateReporter& reporter_;
    std::FILE* out_;
    std::string error_;
};

}  // namespace app
