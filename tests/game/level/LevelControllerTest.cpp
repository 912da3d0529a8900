#include "FlowFixture.h"

#include <cmath>

#include "game/core/SaveKeys.h"
#include "game/ui/GameUIController.h"

namespace game::testing {
namespace {

// `cars` cars standing upright in the first `cars` columns of a lot nine columns wide.
std::string RowOfCars(int cars) {
    std::string records;
    for (int i = 0; i < cars; ++i) {
        records += (i > 0 ? "," : "") + std::string("[0, ") + std::to_string(i) + ", 0, 0]";
    }
    return R"([{"size": [9, 4], "movableObjects": [)" + records +
           R"(]}, {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])";
}

bool Settled(const kit::MovableController& car) {
    return !car.IsMoving() && !car.IsInCollisionBump();
}

// Where a car of the level's first model stands at `cell`, angle 0.
engine::Vector3 CellPosition(kit::Vector2Int cell) {
    const kit::MovableObjectData& record = LevelController::CurrentLevel->MovableObjects()[0];
    return kit::MovableController::GridToWorld(record.MovableObject().Size(), cell, 0,
                                               LevelController::CurrentLevel->Size());
}

// After a normal win CurrentLevelID is the number shown for the level just won.
TEST(LevelControllerPrompts, RatingFollowsLevelThreeThenEverySeventhPastTenAndFollowThreeLevels) {
    const std::vector<int> rate = {3, 13, 20, 27, 34};
    const std::vector<int> follow = {6, 19, 29};
    std::vector<int> rated;
    std::vector<int> followed;
    for (int level = 0; level <= 34; ++level) {
        if (LevelController::IsRatePromptLevel(level)) {
            rated.push_back(level);
        }
        if (LevelController::IsFollowPromptLevel(level)) {
            followed.push_back(level);
        }
    }
    EXPECT_EQ(rated, rate);
    EXPECT_EQ(followed, follow);
}

class LevelControllerFlow : public FlowFixture {};

TEST_F(LevelControllerFlow, WinPaysNineCoinsOnlyForMoreThanEightCars) {
    const std::pair<int, int> cases[] = {{1, 6}, {8, 6}, {9, 9}};
    for (const auto& [cars, coins] : cases) {
        Load(RowOfCars(cars));
        TapToStart();
        controller->SkipLevel();
        EXPECT_EQ(LevelController::Environment->winAmountOfCoins, coins) << cars << " cars";
        CloseGame();
    }
}

TEST_F(LevelControllerFlow, LevelSkippedByTheVideoPaysOneCoin) {
    Load(RowOfCars(9));
    AnswerFirstLaunch();  // its language answer reloads the scene
    auto& hud = runtime_->scene().CreateGameObject("GameUIController").AddComponent<GameUIController>();
    hud.SkippedByVideo = true;
    TapToStart();
    controller->SkipLevel();
    EXPECT_EQ(LevelController::Environment->winAmountOfCoins, LevelController::kSkippedByVideoCoins);
    EXPECT_FALSE(hud.SkippedByVideo);
}

// A skip finishes the level while its cars are still shrinking; a car that reports in after that
// (one that was already driving off) is taken off the list, but the level is not won again.
TEST_F(LevelControllerFlow, LevelIsFinishedOnceWhateverReportsInAfterASkip) {
    Load(RowOfCars(2));
    TapToStart();
    kit::MovableController* late = LevelObjectsSpawner::GetCar(0);
    controller->SkipLevel();
    controller->SkipLevel();
    Advance(2.0);
    ASSERT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
    LevelController::MovableFinished(*late);

    EXPECT_EQ(Setting(Key::CurrentLevelID), 1);
    EXPECT_EQ(Setting(Key::ActualLevelID), 1);
    EXPECT_EQ(GameController::CounterToUnlockSpinner(), 1);
    EXPECT_FALSE(levelController->win) << "a skip is no win";
    EXPECT_TRUE(GameController::WinStage());
}

// The lose popup's replay can still reach a level that has been skipped: the cars come back, but
// the level stays finished, so driving them off again neither counts it nor shows a second win.
TEST_F(LevelControllerFlow, AReplayDoesNotMakeAFinishedLevelFinishableAgain) {
    Load(RowOfCars(1));
    TapToStart();
    controller->SkipLevel();
    Advance(2.0);
    LevelController::ReplayLevel();
    ASSERT_TRUE(StepUntil([] { return !LevelController::isReplaying; }, 3.0));
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
    LevelController::MovableFinished(*LevelObjectsSpawner::GetCar(0));

    EXPECT_TRUE(LevelController::IsLevelFinished());
    EXPECT_FALSE(levelController->win);
    EXPECT_EQ(Setting(Key::CurrentLevelID), 1);
    EXPECT_EQ(GameController::CounterToUnlockSpinner(), 1);
}

TEST_F(LevelControllerFlow, LastCarLeavingOnTheLastMoveWinsWithoutALose) {
    Load(R"([{"size": [3, 4], "movableObjects": [[0, 1, 0, 0]], "MoveLimit": true, "CountMoveLimit": 1},
             {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])");
    TapToStart();
    DriveOff({Swipe::Up});
    EXPECT_EQ(levelController->MoveCount, 0);
    EXPECT_TRUE(levelController->win);
    Advance(4.0);
    EXPECT_FALSE(LevelController::Environment->LosePanelShow);
}

TEST_F(LevelControllerFlow, CrashOnAnObstacleLeavesTheCarOnTheGridAndCountsNoCarCrash) {
    Load(R"([{"size": [3, 5], "obstacles": [[0, 0, 0, 0]], "movableObjects": [[0, 0, 2, 0]]},
             {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])");
    TapToStart();
    SwipeCar(0, Swipe::Up);
    kit::MovableController& car = *LevelObjectsSpawner::GetCar(0);
    ASSERT_TRUE(StepUntil([&car] { return Settled(car); }));
    Advance(0.5);

    const engine::Vector3 expected = CellPosition({0, 1});
    EXPECT_NEAR(car.transform().Position().x, expected.x, 1e-4f);
    EXPECT_NEAR(car.transform().Position().z, expected.z, 1e-4f);
    EXPECT_EQ(levelController->CrashCount, 1);
    EXPECT_FALSE(GameController::WinStage());
}

TEST_F(LevelControllerFlow, CrashIntoACarSnapsBehindItAndCountsTheCrash) {
    Load(R"([{"size": [3, 5], "movableObjects": [[0, 0, 0, 0], [0, 0, 3, 0]]},
             {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])");
    TapToStart();
    SwipeCar(1, Swipe::Up);
    kit::MovableController& car = *LevelObjectsSpawner::GetCar(1);
    ASSERT_TRUE(StepUntil([&car] { return Settled(car); }));
    Advance(0.5);

    const engine::Vector3 position = car.transform().Position();
    EXPECT_NEAR(position.x - car.Offset().x, std::round(position.x - car.Offset().x), 1e-4f);
    EXPECT_NEAR(position.z - car.Offset().z, std::round(position.z - car.Offset().z), 1e-4f);
    EXPECT_NEAR(position.z, CellPosition({0, 2}).z, 1e-4f);
    EXPECT_EQ(levelController->CrashCount, 2);
}

// The n-th car crash of a level plays a crash voice with CrashPercent[n] percent, until one has
// played; from the fifth on only the horn sounds.
TEST_F(LevelControllerFlow, CrashVoiceComesAtMostOnceOnTheFirstFourCrashes) {
    Load(RowOfCars(1));
    levelController->CrashPercent = {{1, 0}, {2, 0}, {3, 0}, {4, 100}};
    for (int crash = 1; crash <= 3; ++crash) {
        levelController->PlayCrashSound();
        EXPECT_FALSE(levelController->CrashSoundPlayed) << "crash " << crash;
    }
    levelController->PlayCrashSound();
    EXPECT_TRUE(levelController->CrashSoundPlayed);
    EXPECT_EQ(levelController->CrashCount, 5);

    levelController->CrashSoundPlayed = false;
    levelController->CrashPercent[5] = 100;
    levelController->PlayCrashSound();
    EXPECT_FALSE(levelController->CrashSoundPlayed) << "a fifth crash only honks";
}

TEST_F(LevelControllerFlow, SecondCarOnTheSameRoadWaitsForTheFirst) {
    Load(RowOfCars(2));
    TapToStart();
    kit::MovableController& second = *LevelObjectsSpawner::GetCar(1);
    SwipeCar(0, Swipe::Up);
    SwipeCar(1, Swipe::Up);
    bool waited = false;
    ASSERT_TRUE(StepUntil([&] {
        waited = waited || second.IsWaitingForOtherCarToPass();
        return GameController::WinStage();
    }));
    EXPECT_TRUE(waited);
    EXPECT_TRUE(levelController->win);
}

TEST_F(LevelControllerFlow, ReplayPutsTheCarsBackAndMakesNoFurtherOffer) {
    Load(R"([{"size": [3, 4], "movableObjects": [[0, 0, 0, 0], [0, 2, 0, 0]], "MoveLimit": true,
              "CountMoveLimit": 5}, {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])");
    TapToStart();
    DriveOff({Swipe::Up});
    GameController::ReplayLevel();
    EXPECT_TRUE(LevelController::isReplaying);
    GameController::ReplayLevel();  // ignored while one runs
    ASSERT_TRUE(StepUntil([] { return !LevelController::isReplaying; }, 3.0));
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
    EXPECT_EQ(levelController->MoveCount, 5);
    EXPECT_TRUE(levelController->PreLoseShowed);
}

// The last car may still be on its way out when the replay starts; its report is no win.
TEST_F(LevelControllerFlow, CarReportingInDuringAReplayWinsNothing) {
    Load(RowOfCars(1));
    TapToStart();
    kit::MovableController* last = LevelObjectsSpawner::GetCar(0);
    GameController::ReplayLevel();
    LevelController::MovableFinished(*last);
    ASSERT_TRUE(StepUntil([] { return !LevelController::isReplaying; }, 3.0));
    EXPECT_FALSE(GameController::WinStage());
    EXPECT_EQ(Setting(Key::CurrentLevelID), 0);
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
}

TEST_F(LevelControllerFlow, ProgressBarSettingIsSavedAndOnAtFirstLaunch) {
    Load(RowOfCars(1));
    EXPECT_TRUE(LevelController::IsActiveProgress());
    LevelController::SetIsActiveProgress(false);
    EXPECT_FALSE(saveData_.LoadBool(SaveKeys::kIsActiveProgress.name, true));
}

}  // namespace
}  // namespace game::testing
