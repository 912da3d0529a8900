#pragma once
// A lot of real kit pieces laid out from a solver board, for the vehicle tests: each car and
// obstacle is a kit object with its collider on the physics world, the lot with its roads and
// rails is the kit's own environment laid out for the board's size, and the level hooks are a
// small fake that records what the cars report.

#include <memory>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "kit/EnvironmentController.h"
#include "kit/GameConfigurations.h"
#include "kit/Level.h"
#include "kit/LevelHooks.h"
#include "kit/MovableController.h"
#include "kit/MovableObject.h"
#include "kit/Obstacle.h"
#include "solver/Board.h"
#include "solver/Move.h"

namespace kit::test {

class FakeLevelHooks final : public LevelHooks {
public:
    Vector2Int LevelSize() const override { return size; }
    const GameConfigurations& Configurations() const override { return configurations; }
    engine::Vector3 GetFinishPosition(const engine::GameObject& road) const override;
    // Another car on the same road, nearer its end and closer than `closeDistance`.
    bool IsOtherFinishingMovableClose(const MovableController& car) const override;
    void MovableFinished(MovableController& car) override;
    int InMapCars() const override;
    void PlayCrashSound() override { ++crashSounds; }
    void PlayExitVoice() override { ++exitVoices; }

    Vector2Int size;
    GameConfigurations configurations;
    const EnvironmentController* environment = nullptr;
    float closeDistance = 3.0f;
    std::vector<MovableController*> cars;
    std::vector<const MovableController*> finished;  // in the order they finished
    mutable int closeAnswers = 0;                    // how often a car was told to wait
    int crashSounds = 0;
    int exitVoices = 0;
};

class VehicleLot {
public:
    VehicleLot();

    // Lays `board` out: obstacles and cars in board order, the roads around it.
    void Place(const solver::Board& board);
    // Swipes car `index` the way the move names, as a finger on the screen would.
    void Swipe(int index, solver::Direction direction);
    // Steps until no car moves, bumps or drives along a road; false after `maxSeconds`.
    bool Settle(double maxSeconds = 20.0);

    MovableController& Car(int index) { return *fakeHooks_->cars[static_cast<std::size_t>(index)]; }
    // The cells the car covers now, read from where it stands; nothing once it has finished.
    std::optional<solver::CellRect> CellsOf(int index);

    engine::Runtime& runtime() { return runtime_; }
    FakeLevelHooks& hooks() { return *fakeHooks_; }

private:
    engine::Runtime runtime_;
    FakeLevelHooks* fakeHooks_ = nullptr;
    EnvironmentController* environment_ = nullptr;
    std::vector<std::unique_ptr<MovableObject>> carModels_;
    std::unique_ptr<Level> level_;
    Obstacle cellObstacle_;
};

}  // namespace kit::test
