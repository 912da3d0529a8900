/*
 * Connects kit-side questions and events about the running level to the game's own classes. Calls
 * are passed on to LevelController, the spawner or Sound, and the only thing kept here is a
 * fallback configuration. Where a level, a configuration or a component is tested for and absent,
 * the call gives a default or does nothing.
 */
#include "game/level/LevelControllerHooks.h"

#include "game/core/GameController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/ui/Sound.h"
#include "kit/GameConfigurations.h"
#include "kit/Level.h"

namespace game {

// Until a level is set up, the board counts as 15 by 15.
kit::Vector2Int LevelControllerHooks::LevelSize() const {
    return LevelController::CurrentLevel != nullptr ? LevelController::CurrentLevel->Size()
                                                    : kit::Vector2Int{15, 15};
}

const kit::GameConfigurations& LevelControllerHooks::Configurations() const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const kit::GameConfigurations builtIn;
    if (GameController::instance == nullptr || GameController::instance->gameConfigurations == nullptr) {
        return builtIn;
    }
    return GameController::GameConfigurations();
}

engine::Vector3 LevelControllerHooks::GetFinishPosition(const engine::GameObject& road) const {
    return LevelController::GetFinishPosition(road);
}

bool LevelControllerHooks::IsOtherFinishingMovableClose(const kit::MovableController& car) const {
    return LevelController::IsOtherFinishingMovableClose(car);
}

void LevelControllerHooks::MovableFinished(kit::MovableController& car) {
    LevelController::MovableFinished(car);
}

int LevelControllerHooks::InMapCars() const {
    return LevelObjectsSpawner::InMapCars();
}

void LevelControllerHooks::PlayCrashSound() {
    if (LevelController::instance != nullptr) {
        LevelController::instance->PlayCrashSound();
    }
}

void LevelControllerHooks::PlayExitVoice() {
    if (Sound::instance != nullptr) {
        Sound::instance->playRandomExitVoice();
    }
}

}  // namespace game
