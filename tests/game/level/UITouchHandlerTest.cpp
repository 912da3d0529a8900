#include "FlowFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/level/ExtraLimit.h"
#include "game/level/LoseEvent.h"
#include "game/ui/GameUIController.h"
#include "kit/EnvironmentProp.h"

namespace game::testing {
namespace {

// A car boxed in by an obstacle right above it: a swipe up is a move that goes nowhere, so the
// level keeps its cars while the limits are tried.
std::string BoxedCars(const std::string& limit) {
    return R"([{"size": [3, 5], "obstacles": [[0, 0, 0, 0], [0, 2, 0, 0]],
                "movableObjects": [[0, 0, 1, 0], [0, 2, 1, 0]])" +
           (limit.empty() ? "" : ", " + limit) + R"(}, {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])";
}

bool LoseAsked() {
    return LevelController::Environment->LosePanelShow;
}

class TouchFlow : public FlowFixture {};

TEST_F(TouchFlow, DragMustGoFurtherThanFiftyPixelsToMove) {
    const std::pair<float, int> cases[] = {{50.0f, 5}, {51.0f, 4}};
    for (const auto& [pixels, movesLeft] : cases) {
        Load(BoxedCars(R"("MoveLimit": true, "CountMoveLimit": 5)"));
        TapToStart();
        SwipeCar(0, Swipe::Up, pixels);
        EXPECT_EQ(levelController->MoveCount, movesLeft) << pixels << " px";
        CloseGame();
    }
}

TEST_F(TouchFlow, LastMoveAsksForTheLosePanelThreeSecondsLaterAndFurtherDragsAreIgnored) {
    Load(BoxedCars(R"("MoveLimit": true, "CountMoveLimit": 1)"));
    TapToStart();
    SwipeCar(0, Swipe::Up);
    EXPECT_EQ(levelController->MoveCount, 0);
    SwipeCar(1, Swipe::Down);
    EXPECT_FALSE(LevelObjectsSpawner::GetCar(1)->IsMoving());
    EXPECT_EQ(levelController->MoveCount, 0);

    Advance(2.5);
    EXPECT_FALSE(LoseAsked());
    Advance(0.6);
    EXPECT_TRUE(LoseAsked());
}

// The lose wait of a last move is void once the level has been set up again or given moves. The
// next level has no move limit, so its zero moves left must not read as this level's last move.
TEST_F(TouchFlow, LastMoveLosesNothingAfterAReplayTheNextLevelOrExtraMovesWithinTheWait) {
    const std::pair<const char*, void (*)(LevelController&)> cases[] = {
        {"replay", [](LevelController&) { LevelController::ReplayLevel(); }},
        {"next level", [](LevelController&) { GameController::StartLevel(1, false); }},
        {"extra moves", [](LevelController& level) { level.MoveCount = 3; }},
    };
    for (const auto& [name, rescue] : cases) {
        Load(BoxedCars(R"("MoveLimit": true, "CountMoveLimit": 1)"));
        TapToStart();
        SwipeCar(0, Swipe::Up);
        Advance(1.0);
        rescue(*levelController);
        Advance(3.0);
        EXPECT_FALSE(LoseAsked()) << name;
        CloseGame();
    }
}

TEST_F(TouchFlow, LevelClockStartsAtTheFirstMoveAndAsksForTheLosePanelWhenTimeIsUp) {
    Load(BoxedCars(R"("TimerLimit": true, "LimitTimeSecound": 3)"));
    TapToStart();
    Advance(2.0);
    EXPECT_EQ(levelController->TimeCount, 3) << "nothing counts before the first move";
    SwipeCar(0, Swipe::Up);
    EXPECT_TRUE(levelController->timeStarted);
    EXPECT_EQ(levelController->TimeCount, 2);
    Advance(2.0);
    EXPECT_EQ(levelController->TimeCount, 0);
    EXPECT_FALSE(LoseAsked());
    Advance(1.1);
    EXPECT_TRUE(LoseAsked());
}

// Extra time from a video clears timeStarted and the next move starts a new clock while the old
// one still waits for its next tick: the level must still count down one second a second.
TEST_F(TouchFlow, ClockStoppedFromOutsideEndsQuietlyAndNeverRunsBesideANewOne) {
    Load(BoxedCars(R"("TimerLimit": true, "LimitTimeSecound": 10)"));
    TapToStart();
    SwipeCar(0, Swipe::Up);
    ASSERT_EQ(levelController->TimeCount, 9);
    levelController->timeStarted = false;
    SwipeCar(1, Swipe::Up);
    EXPECT_EQ(levelController->TimeCount, 8);
    Advance(3.0);
    EXPECT_EQ(levelController->TimeCount, 5);

    levelController->timeStarted = false;
    Advance(10.0);
    EXPECT_FALSE(LoseAsked());
}

TEST_F(TouchFlow, MoveOnALevelWithoutLimitsAllowsTheReplay) {
    const std::pair<std::string, bool> cases[] = {{"", true},
                                                  {R"("MoveLimit": true, "CountMoveLimit": 5)", false}};
    for (const auto& [limit, canReplay] : cases) {
        Load(BoxedCars(limit));
        TapToStart();
        EXPECT_FALSE(UITouchHandler::CanReplay());
        SwipeCar(0, Swipe::Up);
        EXPECT_EQ(UITouchHandler::CanReplay(), canReplay) << limit;
        CloseGame();
    }
}

// The first drag of a level shows the extra-limit button on a limited level only; the win hides it.
TEST_F(TouchFlow, FirstDragOfALevelShowsTheExtraLimitButtonOnlyWhenTheLevelHasALimit) {
    const std::pair<std::string, bool> cases[] = {{"", false},
                                                  {R"("MoveLimit": true, "CountMoveLimit": 5)", true}};
    for (const auto& [limit, shown] : cases) {
        Load(BoxedCars(limit));
        AnswerFirstLaunch();  // its language answer reloads the scene
        auto& hud = runtime_->scene().CreateGameObject("GameUIController").AddComponent<GameUIController>();
        hud.ExtraLimitButton = &runtime_->scene().CreateGameObject("ExtraLimitButton");
        hud.ExtraLimitButton->SetActive(!shown);
        TapToStart();
        SwipeCar(0, Swipe::Up, 20.0f);  // a drag too short to move still counts as the first
        EXPECT_EQ(hud.ExtraLimitButton->activeSelf(), shown) << limit;
        EXPECT_FALSE(UITouchHandler::instance->firstdrag);
        controller->SkipLevel();
        EXPECT_FALSE(hud.ExtraLimitButton->activeSelf());
        GameController::NextLevel(true);
        EXPECT_TRUE(UITouchHandler::instance->firstdrag);
        CloseGame();
    }
}

TEST_F(TouchFlow, PressesAreIgnoredWhileBoardInputIsOff) {
    Load(BoxedCars(""));
    TapToStart();
    UITouchHandler::SetEnabled(false);
    SwipeCar(0, Swipe::Down);
    EXPECT_FALSE(LevelObjectsSpawner::GetCar(0)->IsMoving());
    EXPECT_FALSE(LevelObjectsSpawner::GetCar(0)->isGoToFinish());
}

TEST_F(TouchFlow, ReleaseOverAPropTapsIt) {
    Load(BoxedCars(""));
    AnswerFirstLaunch();  // its language answer reloads the scene
    engine::GameObject& tree = runtime_->scene().CreateGameObject("Tree");
    tree.transform().SetPosition({-1.5f, 0.5f, 2.5f});
    tree.AddComponent<engine::BoxCollider>(engine::Vector3(0.0f), engine::Vector3(1.0f));
    auto& prop = tree.AddComponent<kit::EnvironmentProp>();
    TapToStart();
    const engine::Vector3 at =
        engine::Camera::Main(runtime_->scene())->WorldToScreenPoint(tree.transform().Position());
    Tap({at.x, at.y});
    EXPECT_TRUE(prop.IsHopping());
}

// The level clock ran out; time bought with coins afterwards runs again from the next move
// instead of standing still for ever.
TEST_F(TouchFlow, TimeBoughtAfterTheClockRanOutRunsFromTheNextMove) {
    Load(R"([{"size": [4, 4], "TimerLimit": true, "LimitTimeSecound": 10,
                     "movableObjects": [[0, 0, 0, 0], [0, 1, 0, 0], [0, 2, 0, 0]]},
                    {"size": [4, 4], "movableObjects": [[0, 1, 0, 0]]}])");
    TapToStart();
    DriveOff({Swipe::Up});
    ASSERT_TRUE(StepUntil([] { return LoseEvent::Instance->LoseObject->activeSelf(); }, 12.0));
    EXPECT_EQ(levelController->TimeCount, 0);
    LoseEvent::Instance->hidePreLose();
    SetSetting(Key::CoinsCountID, 100);
    auto* shop = runtime_->scene().FindObjectOfType<ExtraLimit>(true);
    ASSERT_NE(shop, nullptr);
    shop->onClick();
    ASSERT_EQ(levelController->TimeCount, 6);

    DriveOff({Swipe::Up});
    Advance(2.0);
    EXPECT_TRUE(levelController->timeStarted);
    EXPECT_LT(levelController->TimeCount, 6) << "the clock ticks again";
}

}  // namespace
}  // namespace game::testing
