#include "FlowFixture.h"

namespace game::testing {
namespace {

// Two cars side by side, each with a free lane to the top road.
constexpr const char* kTwoCars = R"({"size": [3, 4], "movableObjects": [[0, 0, 0, 0], [0, 2, 0, 0]]})";
constexpr const char* kOneCar = R"({"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]})";

class Flow : public FlowFixture {};

TEST_F(Flow, LevelWonBySwipesPaysItsCoinsAndTheTapStartsTheNext) {
    Load(std::string("[") + kTwoCars + "," + kOneCar + "]");
    ASSERT_TRUE(GameController::StartStage());
    TapToStart();
    EXPECT_FALSE(GameController::StartStage());
    ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 2);

    DriveOff({Swipe::Up, Swipe::Up});
    EXPECT_TRUE(GameController::WinStage());
    EXPECT_TRUE(levelController->win);
    EXPECT_EQ(Setting(Key::CurrentLevelID), 1);
    EXPECT_EQ(Setting(Key::ActualLevelID), 1);
    EXPECT_EQ(LevelController::Environment->winAmountOfCoins, LevelController::kFewCarsCoins);

    // The coins rain and are gathered; then the board takes the tap that goes on.
    ASSERT_TRUE(StepUntil([] { return UITouchHandler::Enabled(); }));
    Tap({5.0f, 5.0f});
    EXPECT_EQ(Setting(Key::CoinsCountID), 100 + 6);
    EXPECT_FALSE(GameController::WinStage());
    EXPECT_EQ(LevelController::CurrentLevel, &database_.levels()[1]);
    Advance(LevelController::kInputDelay);
    EXPECT_TRUE(UITouchHandler::Enabled());
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
}

}  // namespace
}  // namespace game::testing
