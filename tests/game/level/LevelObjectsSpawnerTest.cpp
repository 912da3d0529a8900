/*
 * Checks how a level's cars and obstacles are bounced in and out, counted, made touchable and
 * restored after a snapshot. The stagger and pitch rules are tested as plain functions; the rest
 * runs in the live scene, where each test loads the same board and taps past the start screen
 * first. The spawner's functions are static and work on shared lists, so an index or count holds
 * only until the next change to them. Bounce routines are started on the spawner's instance and
 * carried on by advancing the runtime, so a test must advance past a routine's full length before
 * checking its end.
 */
#include "FlowFixture.h"

#include "kit/ObstacleController.h"

namespace game::testing {
namespace {

// Records read model, column, row, angle. Row 0 is the top edge, so each car can leave upwards at
// once, while the obstacles stand in the bottom row, clear of those lanes. The tests rely on the
// counts of three and two.
constexpr const char* kThreeCarsTwoObstacles = R"([
    {"size": [4, 5], "obstacles": [[0, 3, 4, 0], [0, 1, 4, 0]],
     "movableObjects": [[0, 0, 0, 0], [0, 2, 0, 0], [0, 3, 0, 0]]},
    {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])";

// Runs `routine` to its end and records when that was.
engine::Routine Timed(engine::Routine routine, const engine::Runtime& runtime, double& endedAt) {
    // Both references are used again after the wait, so the runtime and the caller's variable must
    // outlive the routine.
    co_await routine;
    endedAt = runtime.clock().time();
}

TEST(LevelObjectsSpawnerRules, StaggerShrinksOnCrowdedBoardsAndPitchRisesBelowTheTop) {
    // The cases sit on both sides of each step: 4 and 5 pieces, then 9 and 10.
    const std::pair<int, float> staggers[] = {{0, 0.05f}, {4, 0.05f},   {5, 0.03f},
                                              {9, 0.03f}, {10, 0.016f}, {40, 0.016f}};
    for (const auto& [pieces, wait] : staggers) {
        EXPECT_FLOAT_EQ(LevelObjectsSpawner::WaitDuration(pieces), wait) << pieces << " pieces";
    }
    EXPECT_FLOAT_EQ(LevelObjectsSpawner::BouncePitch(0, 4), 0.75f);
    // Piece 3 of 4 gives 0.75 + 0.375 = 1.125.
    EXPECT_FLOAT_EQ(LevelObjectsSpawner::BouncePitch(3, 4), 0.75f + 0.5f * 3.0f / 4.0f);
}

class SpawnerFlow : public FlowFixture {};

TEST_F(SpawnerFlow, BounceInListsEveryPieceAtOnceAtScaleZeroAndGrowsThemToFull) {
    Load(kThreeCarsTwoObstacles);
    TapToStart();
    // TapToStart has run the first frames of the bounce; start another one to look at its start.
    LevelObjectsSpawner::instance->StartRoutine(LevelObjectsSpawner::SpawnBounceCars());
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
    // No time is advanced between starting the routine and this check, so the last car is seen
    // before it has grown.
    EXPECT_EQ(LevelObjectsSpawner::GetCar(2)->transform().LocalScale().x, 0.0f);
    ASSERT_EQ(LevelObjectsSpawner::obstacles.size(), 2u);
    Advance(1.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(LevelObjectsSpawner::GetCar(i)->transform().LocalScale().x, 1.0f) << "car " << i;
    }
    for (const auto& obstacle : LevelObjectsSpawner::obstacles) {
        EXPECT_FLOAT_EQ(obstacle->transform().LocalScale().x, 1.0f);
    }
}

TEST_F(SpawnerFlow, BounceRoutinesEndOnTheirStagger) {
    Load(kThreeCarsTwoObstacles);
    TapToStart();
    const double start = runtime_->clock().time();
    // An end time left at -1 means the routine never finished, and the duration check then fails.
    double carsEnded = -1.0;
    double hideEnded = -1.0;
    LevelObjectsSpawner::instance->StartRoutine(
        Timed(LevelObjectsSpawner::SpawnBounceCars(), *runtime_, carsEnded));
    Advance(2.0);
    // Three cars: three staggers, then the stagger once more per car and half a second.
    EXPECT_NEAR(carsEnded - start, 3 * 0.05 + 3 * 0.05 + 0.5, 0.05);

    const double hideStart = runtime_->clock().time();
    LevelObjectsSpawner::instance->StartRoutine(
        Timed(LevelObjectsSpawner::HideBounceCars(), *runtime_, hideEnded));
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 3) << "hidden cars count until the end";
    Advance(2.0);
    // Three cars give 0.3 + 0.5 = 0.8 seconds, the same length as the bounce-in.
    EXPECT_NEAR(hideEnded - hideStart, 2 * 3 * 0.05 + 0.5, 0.05);
    EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
}

TEST_F(SpawnerFlow, CarsLeaveTheLotCountBeforeTheyLeaveTheListAndIndicesCloseUp) {
    Load(kThreeCarsTwoObstacles);
    TapToStart();
    kit::MovableController* third = LevelObjectsSpawner::GetCar(2);
    SwipeCar(0, Swipe::Up);
    ASSERT_TRUE(StepUntil([] { return LevelObjectsSpawner::InMapCars() == 2; }));
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
    ASSERT_TRUE(StepUntil([] { return LevelObjectsSpawner::MovablesCount() == 2; }));
    // With the first car gone the third moves from index 2 to 1, and an index past the end yields
    // null.
    EXPECT_EQ(LevelObjectsSpawner::GetCar(1), third);
    EXPECT_EQ(LevelObjectsSpawner::GetCar(2), nullptr);
}

TEST_F(SpawnerFlow, OnlyTheChosenCarTakesTouchesUntilTheyAreReset) {
    Load(kThreeCarsTwoObstacles);
    TapToStart();
    kit::MovableController* second = LevelObjectsSpawner::GetCar(1);
    LevelObjectsSpawner::SetInteractables(second);
    EXPECT_FALSE(LevelObjectsSpawner::GetCar(0)->IsInteractable());
    EXPECT_TRUE(second->IsInteractable());
    SwipeCar(0, Swipe::Up);
    EXPECT_EQ(LevelObjectsSpawner::InMapCars(), 3) << "an untouchable car does not move";

    // Null matches no car, so even the one chosen before stops taking touches.
    LevelObjectsSpawner::SetInteractables(nullptr);
    EXPECT_FALSE(second->IsInteractable());
    LevelObjectsSpawner::ResetInteractables();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(LevelObjectsSpawner::GetCar(i)->IsInteractable());
    }
}

// The next level may be placed while the cars of a skipped one are still shrinking away: the old
// bounce-out must not empty the new list at its end.
TEST_F(SpawnerFlow, PlacementMadeDuringABounceOutKeepsItsCars) {
    Load(kThreeCarsTwoObstacles);
    TapToStart();
    LevelObjectsSpawner::instance->StartRoutine(LevelObjectsSpawner::HideBounceCars());
    LevelObjectsSpawner::instance->StartRoutine(LevelObjectsSpawner::HideBounceObstacles());
    Advance(0.1);
    LevelObjectsSpawner::SpawnCars(true);
    LevelObjectsSpawner::SpawnObstacles(true);
    // The old bounce-out of the cars lasts 0.8 seconds and has run for 0.1, so two more seconds go
    // well past the moment it ends.
    Advance(2.0);
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(LevelObjectsSpawner::GetCar(i)->gameObject().activeSelf()) << "car " << i;
    }
    ASSERT_EQ(LevelObjectsSpawner::obstacles.size(), 2u);
    for (const auto& obstacle : LevelObjectsSpawner::obstacles) {
        EXPECT_TRUE(obstacle->gameObject().activeSelf());
    }
}

TEST_F(SpawnerFlow, SnapshotDisablesTheCarsAndRebuildsThemWhereTheyWere) {
    Load(kThreeCarsTwoObstacles);
    TapToStart();
    const engine::Vector3 where = LevelObjectsSpawner::GetCar(1)->transform().Position();
    LevelObjectsSpawner::SaveCars();
    EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
    EXPECT_EQ(LevelObjectsSpawner::savedMovables.size(), 3u);
    LevelObjectsSpawner::RestoreCarsFromSave();
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        // The search goes over all the cars, so the test does not depend on the order in which
        // they are rebuilt.
        found = found || glm::distance(LevelObjectsSpawner::GetCar(i)->transform().Position(), where) < 1e-4f;
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace game::testing
