#pragma once
// A player's finger on a running game session, for scripted and automatic play: gestures made of
// raw pointer events injected into the input system (the path a real finger takes) with the
// frames between them, and game time stepped frame by frame so that a quit the game asks for
// ends the play after that frame.
//
//     Finger finger(session);
//     finger.Click("SkipButton");          // press, one frame, release, one frame
//     finger.SwipeCar(*car, {1.0f, 0.0f}); // press on the car, 80 px right in two frames, release

#include <optional>
#include <string>

#include "engine/Math.h"

namespace kit {
class MovableController;
}

namespace app {

class GameSession;

class Finger {
public:
    static constexpr float kSwipeDistance = 80.0f;

    explicit Finger(GameSession& session) : session_(session) {}

    // Each returns what stopped the gesture, or "" when it was made.
    // The middle of a UI object named `objectName` (or the object at that path).
    std::string Click(const std::string& objectName);
    // A press and release at a screen point.
    void Tap(const engine::Vector2& point);
    // From where the main camera shows the middle of `car`'s roof (or, when a car in front hides
    // that point, a point further along the car that a press reaches), kSwipeDistance along
    // `direction`.
    std::string SwipeCar(const kit::MovableController& car, const engine::Vector2& direction);

    void Advance(double seconds);
    void StepFrame();
    bool QuitRequested() const;

    // Where a press lands on `car` (screen pixels): the middle of its roof, or, when a car in
    // front hides that, a point further along its axis; nothing when no point presses it.
    std::optional<engine::Vector2> PressPointOn(const kit::MovableController& car) const;

private:
    // Wall time a frame may wait for the network while a request is in flight.
    static constexpr double kNetworkWaitPerFrameSeconds = 0.005;
    void Frame(double seconds);

    GameSession& session_;
};

}  // namespace app
