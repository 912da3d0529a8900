/*
 * Drives the tutorial controller through its static calls and checks which cars accept touches,
 * what the overlay and HUD show, and where the pointer is. A test first lays out cars, then may
 * teach steps for that level, and then calls Init; the order matters because the steps are tied to
 * the level made by Lay. Steps name cars by their place in the spawner's static list, which is
 * also the order of Touchable. Time passes only when a test advances the runtime, so fades and
 * slides can be checked midway.
 */
#include "game/level/TutorialController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/ui/GameUIController.h"
#include "kit/Level.h"
#include "kit/MovableController.h"
#include "kit/MovableObject.h"
#include "kit/TutorialDatabase.h"

namespace game {
namespace {

using kit::SwipeDirection;

// A lot of cars seen from straight above by the main camera (screen right is world +x, up is
// +z), the tutorial overlay of 1080 x 1920 canvas units with its pointer, and the controller.
// The level and its tutorial are built per test.
class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() {
        engine::Scene& scene = runtime.scene();
        engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.SetTag(engine::Camera::kMainCameraTag);
        cameraObject.transform().SetPosition({3.0f, 20.0f, 3.0f});
        cameraObject.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        cameraObject.AddComponent<engine::Camera>();

        engine::RectTransform& overlay = engine::CreateUIObject(scene, "Tutorial Canvas");
        // The width of 1080 is used again in the pointer test to turn screen pixels into canvas
        // units.
        overlay.SetSizeDelta({1080.0f, 1920.0f});
        canvas = &overlay.gameObject().AddComponent<engine::Canvas>();
        engine::RectTransform& hand = engine::CreateUIObject(scene, "Pointer", &overlay.gameObject());
        // Anchored to the corner at zero, so the pointer's position is measured from the overlay's
        // left edge, as screen x is.
        hand.SetAnchors(engine::Vector2(0.0f), engine::Vector2(0.0f));
        pointer = &hand.gameObject().AddComponent<engine::Image>();
        pointer->SetAlpha(0.0f);

        engine::RectTransform& hudRoot = engine::CreateUIObject(scene, "HUD");
        hudRoot.gameObject().AddComponent<engine::Canvas>();
        hud = &hudRoot.gameObject().AddComponent<GameUIController>();
        // Loops over the addresses of the two HUD fields, so the body can fill each of them with
        // its new button.
        for (engine::Button** button : {&hud->replayButton, &hud->skipButton}) {
            engine::RectTransform& rect = engine::CreateUIObject(scene, "Button", &hudRoot.gameObject());
            // The buttons start in view, so a tutorial that hides them shows up as a change of
            // position.
            rect.SetAnchoredPosition(GameUIController::kShownPosition);
            *button = &rect.gameObject().AddComponent<engine::Button>();
        }

        controller = &scene.CreateGameObject("TutorialController").AddComponent<TutorialController>();
        // The controller keeps the address of the fixture's member. Teach assigns new content to
        // that same object, so the pointer stays good and needs no second setup.
        controller->database = &database;
        controller->tutorialCanvas = canvas;
        controller->tutorialCanvasRect = &overlay;
        controller->pointerImage = pointer;
    }

    // Places cars (cell, angle; all 1 x 2) as the spawner's list and makes the level of them.
    void Lay(const std::vector<std::pair<kit::Vector2Int, int>>& cars) {
        std::vector<kit::MovableObjectData> records;
        for (const auto& [cell, angle] : cars) {
            records.emplace_back(model, cell, angle);
        }
        level =
            std::make_unique<kit::Level>(kit::Vector2Int{6, 6}, std::vector<kit::ObstacleData>{}, records);
        engine::CaptureLog quiet;  // no level hooks here: the cars place themselves on a 15 x 15 lot
        for (const kit::MovableObjectData& record : records) {
            engine::GameObject& object =
                kit::MovableController::CreateObject(runtime.scene(), nullptr, model, "car");
            kit::MovableController& car = *object.GetComponent<kit::MovableController>();
            car.Init(record);
            car.SetInteractable(false);  // as a level's cars may be left by the one before
            // The place in this list is the number by which a tutorial step names the car. The
            // list is static, so it can outlast one layout.
            LevelObjectsSpawner::movables.emplace_back(&car);
        }
        runtime.advance(runtime.frameTime());
    }

    void Teach(std::vector<kit::TutorialInfo::TutorialStep> tutorialSteps) {
        // Needs the level made by Lay, which it dereferences, and must run before Init. Assigning
        // replaces whatever was taught before.
        database = kit::TutorialDatabase({kit::TutorialInfo(*level, 0, std::move(tutorialSteps))});
    }

    // Which cars take touches now.
    std::vector<bool> Touchable() const {
        std::vector<bool> touchable;
        for (const auto& car : LevelObjectsSpawner::movables) {
            touchable.push_back(car->IsInteractable());
        }
        return touchable;
    }

    // Whether the HUD's replay and skip buttons are in view, once their slides have ended.
    std::pair<bool, bool> ReplayAndSkipShown() {
        // Moves the clock for the whole scene, so pointer animations run on as well. The extra
        // 0.05 s lets the slide finish, which the exact comparison below relies on.
        runtime.advance(GameUIController::kSlideDuration + 0.05);
        auto shown = [](const engine::Button* button) {
            return button->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition() ==
                   GameUIController::kShownPosition;
        };
        return {shown(hud->replayButton), shown(hud->skipButton)};
    }

    engine::Vector2 PointerAt() const { return pointer->rectTransform()->anchoredPosition(); }

    engine::Runtime runtime;
    kit::MovableObject model;
    std::unique_ptr<kit::Level> level;
    kit::TutorialDatabase database;
    engine::Canvas* canvas = nullptr;
    engine::Image* pointer = nullptr;
    GameUIController* hud = nullptr;
    TutorialController* controller = nullptr;
};

TEST_F(TutorialTest, ALevelWithoutTutorialMakesEveryCarTouchable) {
    Lay({{{0, 0}, 0}, {{3, 0}, 0}});
    // Nothing was taught, so the database is empty. Lay left both cars untouchable, so it must be
    // Init that frees them.
    TutorialController::Init(*level);
    EXPECT_FALSE(TutorialController::Active());
    EXPECT_EQ(TutorialController::CurrentStepId, -1);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(Touchable(), (std::vector<bool>{true, true}));
    EXPECT_EQ(ReplayAndSkipShown(), std::make_pair(true, true)) << "the HUD is left alone";
}

TEST_F(TutorialTest, TwoStepsEachTakeTheirCarAndDirectionThenEveryCarIsFree) {
    Lay({{{0, 0}, 0}, {{3, 0}, 0}, {{5, 0}, 0}});
    // The third car belongs to no step. It has to stay locked through both and come free only at
    // the end.
    Teach({{0, SwipeDirection::Left}, {1, SwipeDirection::Top}});
    TutorialController::Init(*level);
    ASSERT_TRUE(TutorialController::Active());
    EXPECT_EQ(TutorialController::CurrentStepId, 0);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(Touchable(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ReplayAndSkipShown(), std::make_pair(false, false));

    // Deltas are press minus finger, so (-40, -40) is a finger that went 40 right and 40 up. The
    // tie counts as vertical, hence Top, while this step asks for Left.
    EXPECT_FALSE(TutorialController::Approve({-40.0f, -40.0f})) << "a finger going right and up is Top";
    EXPECT_TRUE(TutorialController::Approve({60.0f, 10.0f}));
    // The step number and the judging of swipes change at once, but the touchable cars change only
    // after the pointer's fade, which ends between the checks at 0.4 s and 0.6 s.
    TutorialController::NextStep();
    EXPECT_EQ(TutorialController::CurrentStepId, 1);
    EXPECT_TRUE(TutorialController::Approve({-40.0f, -40.0f})) << "judged against the new step at once";
    runtime.advance(0.4);
    EXPECT_EQ(Touchable(), (std::vector<bool>{true, false, false})) << "until the pointer has faded";
    runtime.advance(0.2);
    EXPECT_EQ(Touchable(), (std::vector<bool>{false, true, false}));

    // Leaving the last step follows the same pattern: the tutorial is inactive immediately, while
    // the overlay and the locks last until the fade is over.
    TutorialController::NextStep();
    EXPECT_FALSE(TutorialController::Active()) << "at once";
    EXPECT_EQ(TutorialController::CurrentStepId, -1);
    runtime.advance(0.4);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(Touchable(), (std::vector<bool>{false, true, false}));
    runtime.advance(0.2);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(Touchable(), (std::vector<bool>{true, true, true}));
}

TEST_F(TutorialTest, ASwipeIsSidewaysOnlyWhenStrictlyMoreSidewaysThanUpOrDown) {
    Lay({{{0, 0}, 0}});
    Teach({{0, SwipeDirection::Left}});
    TutorialController::Init(*level);
    // Deltas are press minus finger: a positive x is a finger going left.
    const struct {
        engine::Vector2 delta;
        SwipeDirection swipe;
    } cases[] = {
        {{60.0f, 10.0f}, SwipeDirection::Left},  {{-60.0f, 10.0f}, SwipeDirection::Right},
        {{10.0f, 60.0f}, SwipeDirection::Down},  {{10.0f, -60.0f}, SwipeDirection::Top},
        {{-40.0f, -40.0f}, SwipeDirection::Top}, {{40.0f, 40.0f}, SwipeDirection::Down},
        {{0.0f, 0.0f}, SwipeDirection::Top},     {{-60.0f, 0.0f}, SwipeDirection::Right},
    };
    for (const SwipeDirection asked :
         {SwipeDirection::Left, SwipeDirection::Top, SwipeDirection::Right, SwipeDirection::Down}) {
        // Overwrites the direction in the shared step list, so one Init serves all four rounds.
        TutorialController::steps[0].direction = asked;
        for (const auto& c : cases) {
            // Each delta may pass for one direction only. For (40, 40) sideways is not strictly
            // more, so y decides and gives Down; for (0, 0) y is not positive, which gives Top.
            EXPECT_EQ(TutorialController::Approve(c.delta), c.swipe == asked)
                << "delta " << c.delta.x << "," << c.delta.y << " asked " << kit::ToString(asked);
        }
    }
}

TEST_F(TutorialTest, ThePointerGlidesTheStepsWayOverTheCarWhicheverWayItsNosePoints) {
    // The two angles point the car's nose in opposite directions, so its front and back trade
    // places on screen while the expected glide stays the same.
    for (const int angle : {90, 270}) {
        SCOPED_TRACE(angle);
        // The list still holds the car of the round before, and step 0 would name that one instead
        // of the new car.
        LevelObjectsSpawner::movables.clear();
        Lay({{{2, 2}, angle}});
        const kit::MovableController& car = *LevelObjectsSpawner::movables[0];
        const engine::Camera& camera = *engine::Camera::Main(runtime.scene());
        const engine::Vector3 up(0.0f, 1.0f, 0.0f);  // the hand hovers a unit above the car
        // Takes the larger screen x of the two ends, whichever of them is the front, so the
        // expectation does not depend on the angle.
        const float rightEnd = std::max(camera.WorldToScreenPoint(car.ForwardPosition() + up).x,
                                        camera.WorldToScreenPoint(car.BackPosition() + up).x);
        const float leftEnd = std::min(camera.WorldToScreenPoint(car.ForwardPosition() + up).x,
                                       camera.WorldToScreenPoint(car.BackPosition() + up).x);
        // Canvas units per screen pixel: a camera 540 pixels wide, for example, would give 2.
        const float toCanvas = 1080.0f / static_cast<float>(camera.pixelWidth());

        Teach({{0, SwipeDirection::Left}});
        TutorialController::Init(*level);
        EXPECT_NEAR(PointerAt().x, rightEnd * toCanvas, 1.0f) << "it starts at the right end";
        runtime.advance(TutorialController::kPointerFade);
        EXPECT_NEAR(pointer->color().a, 1.0f, 1e-3f);
        // The extra 0.05 s carries over to the checks that follow, so the last one falls just
        // after the next round has begun at the right end.
        runtime.advance(TutorialController::kPointerGlide + 0.05);
        EXPECT_NEAR(PointerAt().x, leftEnd * toCanvas, 1.0f) << "and glides to the left end";
        runtime.advance(TutorialController::kPointerFade);
        EXPECT_NEAR(pointer->color().a, 0.0f, 1e-3f);
        runtime.advance(TutorialController::kPointerRest);
        EXPECT_NEAR(PointerAt().x, rightEnd * toCanvas, 1.0f) << "every 4 s it begins again";
    }
}

TEST_F(TutorialTest, AStepNamingNoCarOfTheLevelPlaysTheLevelWithoutTutorial) {
    Lay({{{0, 0}, 0}, {{3, 0}, 0}});
    // There are two cars, numbered 0 and 1, so 5 names none. The first step is valid by itself,
    // but one bad step cancels the whole tutorial.
    Teach({{0, SwipeDirection::Left}, {5, SwipeDirection::Top}});
    engine::CaptureLog log;
    TutorialController::Init(*level);
    EXPECT_FALSE(TutorialController::Active());
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(Touchable(), (std::vector<bool>{true, true}));
    // One error for the whole tutorial, not one for each step or car.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace game
