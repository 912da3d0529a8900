#include "FlowFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/level/KeyboardPlay.h"
#include "game/level/MoveUndo.h"
#include "game/ui/GameUIController.h"

namespace game::testing {
namespace {

// Two cars boxed in under obstacles: an arrow up is a move that goes nowhere, so the limits can
// be spent key by key. Car 0 stands upright, car 1 lies across (0,4)-(1,4), free to go left.
std::string BoxedCars(const std::string& limit) {
    return R"([{"size": [3, 5], "obstacles": [[0, 0, 0, 0], [0, 2, 0, 0]],
                "movableObjects": [[0, 0, 1, 0], [0, 2, 1, 0], [0, 1, 4, 90]])" +
           (limit.empty() ? "" : ", " + limit) + R"(}, {"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}])";
}

class KeyFlow : public FlowFixture {
protected:
    void Press(engine::Key key) {
        Input().InjectKey(key);
        Advance(runtime_->frameTime() * 2);
    }
    KeyboardPlay& keys() { return *KeyboardPlay::instance; }
};

TEST_F(KeyFlow, TabGoesRoundTheCarsThenTheButtonsAndTheFrameMarksTheFocus) {
    Load(BoxedCars(""));
    TapToStart();
    EXPECT_EQ(keys().FocusedCar(), nullptr);
    EXPECT_FALSE(keys().focusFrame->gameObject().activeSelf());

    for (int car = 0; car < 3; ++car) {
        Press(engine::Key::Tab);
        EXPECT_EQ(keys().FocusedCar(), LevelObjectsSpawner::GetCar(car)) << car;
    }
    Press(engine::Key::Tab);
    ASSERT_NE(keys().FocusedButton(), nullptr);
    EXPECT_EQ(keys().FocusedCar(), nullptr);
    // The frame stands round the button, just outside it.
    const engine::Rect button =
        keys().FocusedButton()->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect frame = keys().focusFrame->ScreenRect();
    EXPECT_TRUE(keys().focusFrame->gameObject().activeInHierarchy());
    EXPECT_LT(frame.min.x, button.min.x);
    EXPECT_GT(frame.max().x, button.max().x);
    EXPECT_LT(frame.min.y, button.min.y);
    EXPECT_GT(frame.max().y, button.max().y);

    Press(engine::Key::BackTab);
    EXPECT_EQ(keys().FocusedCar(), LevelObjectsSpawner::GetCar(2));
    // A car that drives off loses the focus.
    Press(engine::Key::Left);
    ASSERT_TRUE(StepUntil([] { return LevelObjectsSpawner::MovablesCount() == 2; }));
    EXPECT_EQ(keys().FocusedCar(), nullptr);
}

TEST_F(KeyFlow, AKeyMoveCountsAsASwipeAndOnlyTheArrowsAlongTheCarMoveIt) {
    Load(BoxedCars(R"("MoveLimit": true, "CountMoveLimit": 2)"));
    TapToStart();
    Press(engine::Key::Tab);
    const kit::MovableController* upright = keys().FocusedCar();
    ASSERT_NE(upright, nullptr);
    for (engine::Key across : {engine::Key::Left, engine::Key::Right}) {
        Press(across);
        EXPECT_FALSE(upright->IsMoving());
        EXPECT_EQ(levelController->MoveCount, 2);
    }
    EXPECT_FALSE(GameUIController::instance->ExtraLimitButton->activeSelf());

    Press(engine::Key::Up);
    EXPECT_EQ(levelController->MoveCount, 1);
    EXPECT_TRUE(GameUIController::instance->ExtraLimitButton->activeSelf());  // the first drag's
    Press(engine::Key::Down);
    EXPECT_EQ(levelController->MoveCount, 0);
    EXPECT_TRUE(upright->IsMoving());
    Advance(1.0);
    // No moves left: the keys are refused as a finger is, and the wait before the lose runs.
    Press(engine::Key::Up);
    EXPECT_FALSE(upright->IsMoving());
    EXPECT_EQ(MoveUndo::instance->MovesMade(), 2);
    Advance(2.5);
    EXPECT_TRUE(LevelController::Environment->LosePanelShow);
}

TEST_F(KeyFlow, TheFirstKeyMoveOfATimedLevelStartsItsClock) {
    Load(BoxedCars(R"("TimerLimit": true, "LimitTimeSecound": 30)"));
    TapToStart();
    Press(engine::Key::Tab);
    Advance(1.0);
    EXPECT_FALSE(levelController->timeStarted);
    Press(engine::Key::Up);
    EXPECT_TRUE(levelController->timeStarted);
    EXPECT_EQ(levelController->TimeCount, 29);
}

// Return (or Space) presses the focused button, and with none focused makes the screen's tap.
TEST_F(KeyFlow, EnterPressesTheFocusedButtonOrTapsTheStartAndWinScreens) {
    Load(
        R"([{"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]}, {"size": [4, 4], "movableObjects": [[0, 1, 0, 0]]}])");
    AnswerFirstLaunch();
    ASSERT_TRUE(StepUntil([] { return UITouchHandler::Enabled(); }, 3.0));
    Press(engine::Key::Return);
    EXPECT_FALSE(GameController::StartStage());
    Advance(LevelController::kInputDelay + 0.1);

    Press(engine::Key::Tab);
    Press(engine::Key::Up);
    ASSERT_TRUE(StepUntil([] { return GameController::WinStage(); }));
    ASSERT_TRUE(StepUntil([] { return UITouchHandler::Enabled(); }, 5.0));
    Press(engine::Key::Space);
    EXPECT_FALSE(GameController::WinStage());
    EXPECT_EQ(PlayedLevel(), 1);

    // The exit popup's buttons are the only ones a press could reach while it shows.
    controller->OnExitClick();
    Advance(0.5);
    ASSERT_TRUE(exitPopup->activeInHierarchy());
    for (int i = 0; i < 4; ++i) {
        Press(engine::Key::Tab);
        ASSERT_NE(keys().FocusedButton(), nullptr);
        EXPECT_TRUE(keys().FocusedButton()->transform().IsChildOf(exitPopup->transform()))
            << keys().FocusedButton()->gameObject().name();
    }
    while (keys().FocusedButton()->gameObject().name() != "onNoButton") {
        Press(engine::Key::Tab);
    }
    Press(engine::Key::Return);
    EXPECT_FALSE(exitPopup->activeInHierarchy());
    EXPECT_EQ(application_->quits, 0);
}

}  // namespace
}  // namespace game::testing
