#include "FlowFixture.h"

#include "engine/ui/Button.h"
#include "kit/EnvironmentWinPanel.h"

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

// On the win screen a tap on a world-space button presses it and does nothing else.
TEST_F(Flow, WinScreenTapOnTheNextButtonPressesItAndPaysNothingMore) {
    Load(std::string("[") + kOneCar + "," + kTwoCars + "]");
    TapToStart();
    DriveOff({Swipe::Up});
    ASSERT_TRUE(StepUntil([] { return UITouchHandler::Enabled(); }));
    ASSERT_EQ(Setting(Key::CoinsCountID), 106);

    const engine::Button* next = LevelController::Environment->WinPanel().NextButton();
    ASSERT_TRUE(next->gameObject().activeInHierarchy());
    const engine::Vector3 at =
        engine::Camera::Main(runtime_->scene())->WorldToScreenPoint(next->transform().Position());
    Tap({at.x, at.y});
    EXPECT_FALSE(GameController::WinStage());
    EXPECT_EQ(LevelController::CurrentLevel, &database_.levels()[1]);
    EXPECT_EQ(Setting(Key::CoinsCountID), 106);
    EXPECT_EQ(Setting(Key::CurrentLevelID), 1);
}

}  // namespace
}  // namespace game::testing
