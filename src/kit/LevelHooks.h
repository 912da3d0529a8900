#pragma once
// What the pieces of a level (cars, obstacles) ask of the game's level flow. The kit cannot
// see the game's level controller, so the game implements this interface and adds it to the
// runtime's services when it builds its scene:
//
//     runtime.services().Add<kit::LevelHooks>(std::make_unique<game::LevelControllerHooks>());
//
// The pieces look it up each time they need it (`runtime().services().Get<kit::LevelHooks>()`),
// so a test can install a small fake of its own. Without hooks a piece logs an error and keeps
// to safe defaults: the built-in driving settings, a 15 × 15 lot, a horn for every crash and a
// car that disables itself at the end of its exit path.

#include "engine/Math.h"
#include "kit/GameConfigurations.h"
#include "kit/Vector2Int.h"

namespace engine {
class GameObject;
}

namespace kit {

class MovableController;

class LevelHooks {
public:
    virtual ~LevelHooks() = default;

    // The grid size of the level being played: pieces place themselves from it.
    virtual Vector2Int LevelSize() const = 0;
    // The driving parameters and the collision reaction's stages.
    virtual const kit::GameConfigurations& Configurations() const = 0;

    // The end point of the exit road `road` (the trigger the car entered).
    virtual engine::Vector3 GetFinishPosition(const engine::GameObject& road) const = 0;
    // Whether another car on the same road is close ahead, so that `car` must wait.
    virtual bool IsOtherFinishingMovableClose(const MovableController& car) const = 0;
    // `car` has reached the end of its exit road. Called once per trip; the game takes the car
    // out of its list and disables it.
    virtual void MovableFinished(MovableController& car) = 0;
    // Cars still on the lot and not heading for the exit.
    virtual int InMapCars() const = 0;

    // A moving car hit something that is not an obstacle: the game's crash rule picks a crash
    // voice or the short horn.
    virtual void PlayCrashSound() = 0;
    // The last car on the lot reached the road: the game plays its next exit voice.
    virtual void PlayExitVoice() = 0;
};

}  // namespace kit
