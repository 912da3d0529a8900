// Cars moved by real swipes on the real scene: a crash puts the car back on the grid, and two cars
// that take the same road leave one after the other.
//
// The board is the test's own (app/FixtureAssets.h, kTwoRoadLevel).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayedGame.h"
#include "app/FixtureAssets.h"
#include "engine/Transform.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "kit/MovableController.h"

namespace app {
namespace {

using testing::FixtureAssets;
using testing::PlayedGame;
using testing::Plays;
using testing::TwoRoadLevelFile;

bool OnTheGrid(const kit::MovableController& car) {
    const engine::Vector3 cell = car.transform().Position() - car.Offset();
    return std::abs(cell.x - std::round(cell.x)) < 1e-4f && std::abs(cell.z - std::round(cell.z)) < 1e-4f;
}

// Swiped into its neighbour, a car crashes, bumps and snaps back to where it stood; into an
// obstacle it gives the obstacle's sound and does not count as a crash.
TEST(CarMovesPlay, CrashLeavesTheCarOnTheGrid) {
    const FixtureAssets assets(TwoRoadLevelFile());
    PlayedGame game(7u, assets.Path());
    game.ResumeAt(0);
    game.Run(std::string(testing::kFirstTap) + "state");
    kit::MovableController& car = *game::LevelObjectsSpawner::GetCar(0);
    const engine::Vector3 start = car.transform().Position();

    const nlohmann::json crashed = game.Run("swipe-car 0 down\nadvance 1\nstate");
    EXPECT_EQ(crashed["cars"]["inLot"], 3);
    EXPECT_FALSE(car.IsMoving());
    EXPECT_FALSE(car.IsInCollisionBump());
    EXPECT_TRUE(OnTheGrid(car));
    EXPECT_NEAR(car.transform().Position().x, start.x, 1e-4f);
    EXPECT_NEAR(car.transform().Position().z, start.z, 1e-4f);
    EXPECT_EQ(car.HitParticlePlays(), 1);
    EXPECT_EQ(game::LevelController::instance->CrashCount, 2);
    EXPECT_EQ(Plays(crashed, "effect.obstacle_hit"), 0);

    kit::MovableController& blocked = *game::LevelObjectsSpawner::GetCar(1);
    const nlohmann::json hit = game.Run("swipe-car 1 down\nadvance 1\nstate");
    EXPECT_EQ(Plays(hit, "effect.obstacle_hit"), 1) << hit["clips"];
    EXPECT_TRUE(OnTheGrid(blocked));
    EXPECT_EQ(game::LevelController::instance->CrashCount, 2);

    // Both are still playable: the level is won from here.
    game.Run("swipe-car 2 right\nadvance 0.5\nswipe-car 1 up\nadvance 0.5\nswipe-car 0 up\nadvance 8");
    EXPECT_EQ(game.State()["WinStage"], true);
}

// Two cars sent to the top road, whose far end lies to the right: car 1 (column 3) reaches the road
// just after car 0 (column 1) has turned onto it, and waits, with its horn, for car 0 to pass;
// both leave and the level is won.
TEST(CarMovesPlay, SecondCarOnTheRoadWaitsItsTurn) {
    const FixtureAssets assets(TwoRoadLevelFile());
    PlayedGame game(7u, assets.Path());
    game.ResumeAt(0);
    game.Run(testing::kFirstTap);
    kit::MovableController& first = *game::LevelObjectsSpawner::GetCar(0);
    kit::MovableController& second = *game::LevelObjectsSpawner::GetCar(1);
    game.Run("swipe-car 0 up\nadvance 0.2\nswipe-car 1 up");
    bool secondWaited = false;
    bool firstWaited = false;
    bool bothFinishing = false;
    nlohmann::json clips = nlohmann::json::array();
    for (int frame = 0; frame < 600 && game::LevelObjectsSpawner::MovablesCount() > 1; ++frame) {
        const nlohmann::json state = game.Run("advance 0.016\nstate");
        for (const nlohmann::json& clip : state["clips"]) {
            clips.push_back(clip);
        }
        secondWaited = secondWaited || second.IsWaitingForOtherCarToPass();
        firstWaited = firstWaited || first.IsWaitingForOtherCarToPass();
        bothFinishing = bothFinishing || (first.IsFinishing() && second.IsFinishing());
    }
    EXPECT_TRUE(bothFinishing);
    EXPECT_TRUE(secondWaited);
    EXPECT_FALSE(firstWaited);
    nlohmann::json wrapped = {{"clips", clips}};
    EXPECT_GE(Plays(wrapped, "effect.horn"), 1) << clips;

    const nlohmann::json won = game.Run("advance 6\nswipe-car 0 right\nadvance 6\nstate");
    EXPECT_EQ(won["WinStage"], true);
}

}  // namespace
}  // namespace app
