#pragma once
// The game's answer to what the kit's pieces ask of the level flow (kit::LevelHooks): the size
// of the level being played, the driving settings, the exit roads, the cars' reports, and the
// crash and exit voices. Each call goes to LevelController, the spawner or the game controller.
// The scene builder adds it to the runtime's services:
//
//     runtime.services().Add<kit::LevelHooks>(std::make_unique<game::LevelControllerHooks>());

#include "kit/LevelHooks.h"

namespace game {

class LevelControllerHooks : public kit::LevelHooks {
public:
    // With no level in play the pieces get a 15 × 15 lot.
    kit::Vector2Int LevelSize() const override;
    // The game controller's driving settings; the kit's built-in ones before there are any.
    const kit::GameConfigurations& Configurations() const override;
    engine::Vector3 GetFinishPosition(const engine::GameObject& road) const override;
    bool IsOtherFinishingMovableClose(const kit::MovableController& car) const override;
    void MovableFinished(kit::MovableController& car) override;
    int InMapCars() const override;
    void PlayCrashSound() override;
    void PlayExitVoice() override;
};

}  // namespace game
