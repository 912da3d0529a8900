#pragma once
// The real "Game" scene for the level-flow tests, on in-memory stores with a small level
// database of the test's own (support/TestGameSession.h) and an application whose quit is
// recorded. The player owns the second car skin and the second lot, so a test can switch to
// them. Levels are written in the database's JSON form:
//
//     Load(R"([{"size": [3, 3], "movableObjects": [[0, 0, 0, 0]]}])");
//     TapToStart();
//     SwipeCar(0, Up);
//
// The environment carries the HUD's start panel, which switches board input on once it has
// shown itself; TapToStart waits for that and taps.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/engagement/RateHelper.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/TutorialHandler.h"
#include "game/level/UITouchHandler.h"
#include "game/ui/langSetting.h"
#include "kit/CameraController.h"
#include "kit/EnvironmentController.h"
#include "kit/LevelDatabase.h"
#include "kit/MovableController.h"
#include "kit/PrefsSettings.h"
#include "kit/StoreController.h"
#include "platform/Application.h"
#include "support/TestGameSession.h"

namespace game::testing {

using Key = kit::PrefsSettings::Key;

enum class Swipe { Up, Down, Left, Right };

class RecordingApplication : public platform::Application {
public:
    void Quit() override { ++quits; }
    int quits = 0;
};

// The two car models and two obstacle models every test database starts with.
inline std::string Database(const std::string& levels) {
    return R"({"obstacles": [{"size": [1, 1]}, {"size": [1, 2]}],
               "movableObjects": [{"index": 0, "size": [1, 2]}, {"index": 1, "size": [1, 3]}],
               "levels": )" +
           levels + "}";
}

// `count` levels of one car each, a lot one column wider per level so each can be told apart.
inline std::string OneCarLevels(int count) {
    std::string levels = "[";
    for (int i = 0; i < count; ++i) {
        levels += (i > 0 ? "," : "") + std::string(R"({"size": [)") + std::to_string(3 + i) +
                  R"(, 4], "movableObjects": [[0, 1, 0, 0]]})";
    }
    return levels + "]";
}

class FlowFixture : public ::testing::Test {
protected:
    FlowFixture() {
        application_ = &static_cast<RecordingApplication&>(
            runtime_->services().Add<platform::Application>(std::make_unique<RecordingApplication>()));
        preferences_.SetInt(std::string(kit::StoreController::kUnlockedCarPrefix) + "1", 1);
        preferences_.SetInt(std::string(kit::StoreController::kUnlockedEnvironmentPrefix) + "1", 1);
    }

    // Loads the levels and opens the scene; its first frame runs the game controller's start-up.
    void Load(const std::string& levels) {
        session_.UseLevels(Database(levels));
        session_.Start();
        FindParts();
    }
    // The scene's parts the tests reach, found again after each load of the scene.
    void FindParts() {
        controller = GameController::instance;
        levelController = LevelController::instance;
        store = runtime_->scene().FindObjectOfType<kit::StoreController>();
        exitPopup = controller->ExitPopUp;
        languagePopup = controller->PopUpLanguage;
    }

    // Ends the scene so that the next Load starts the game again, from the first level.
    void CloseGame() {
        session_.Close();
        SetSetting(Key::CurrentLevelID, 0);
        SetSetting(Key::ActualLevelID, 0);
    }

    // [Input]
    // Once the start panel has switched board input on, a tap on an empty corner of the screen.
    void TapToStart() {
        AnswerFirstLaunch();
        ASSERT_TRUE(StepUntil([] { return UITouchHandler::Enabled(); }, 3.0))
            << "the start panel never showed";
        Tap({5.0f, 5.0f});
        Advance(LevelController::kInputDelay + 0.1);
    }
    // A first launch asks for the language and then greets; a player answers both before the
    // first tap: English (which reloads the scene when it was built in Persian) and the
    // greeting's close.
    void AnswerFirstLaunch() {
        if (languagePopup->activeSelf()) {
            languagePopup->GetComponent<langSetting>()->onEnClick();
            Advance(runtime_->frameTime() * 2);
            FindParts();
        }
        TutorialHandler* welcome = TutorialHandler::instance;
        if (welcome != nullptr && welcome->TutorialCharacter != nullptr &&
            welcome->TutorialCharacter->activeSelf()) {
            welcome->onClickCloseTutorial();
            Advance(TutorialHandler::kGoAheadDelay + runtime_->frameTime());
        }
    }
    void Tap(const engine::Vector2& at) {
        Input().Inject({engine::PointerPhase::Down, at});
        Input().Inject({engine::PointerPhase::Up, at});
        Advance(runtime_->frameTime());
    }
    // A press on the car at `index` of the spawner's list, a drag `pixels` that way, a release.
    void SwipeCar(int index, Swipe direction, float pixels = 80.0f) {
        const kit::MovableController* car = LevelObjectsSpawner::GetCar(index);
        ASSERT_NE(car, nullptr) << "no car " << index;
        const engine::Vector2 from = CarOnScreen(*car);
        Input().Inject({engine::PointerPhase::Down, from});
        Advance(runtime_->frameTime());
        Input().Inject({engine::PointerPhase::Move, from + Step(direction) * pixels});
        Advance(runtime_->frameTime());
        Input().Inject({engine::PointerPhase::Up, from + Step(direction) * pixels});
        Advance(runtime_->frameTime());
    }
    engine::Vector2 CarOnScreen(const kit::MovableController& car) const {
        const engine::Vector3 point =
            engine::Camera::Main(runtime_->scene())->WorldToScreenPoint(car.transform().Position());
        return {point.x, point.y};
    }
    static engine::Vector2 Step(Swipe direction) {
        switch (direction) {
            case Swipe::Up:
                return {0.0f, 1.0f};
            case Swipe::Down:
                return {0.0f, -1.0f};
            case Swipe::Left:
                return {-1.0f, 0.0f};
            case Swipe::Right:
                return {1.0f, 0.0f};
        }
        return {0.0f, 0.0f};
    }
    engine::InputSystem& Input() { return engine::InputSystem::Install(*runtime_); }

    // [Time]
    void Advance(double seconds) { runtime_->advance(seconds); }
    bool StepUntil(const std::function<bool()>& done, double seconds = 20.0) {
        return runtime_->StepUntil(static_cast<int>(seconds / runtime_->frameTime()), done);
    }
    // Plays the level's cars off one by one in the given directions, each to the end of its road.
    void DriveOff(std::initializer_list<Swipe> swipes) {
        for (Swipe swipe : swipes) {
            const int before = LevelObjectsSpawner::MovablesCount();
            SwipeCar(0, swipe);
            ASSERT_TRUE(StepUntil([before] { return LevelObjectsSpawner::MovablesCount() < before; }))
                << "the car did not drive off";
        }
    }

    // The index in the database of the level being played.
    int PlayedLevel() const {
        for (std::size_t i = 0; i < database_.levels().size(); ++i) {
            if (&database_.levels()[i] == LevelController::CurrentLevel) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // [Stores]
    int Setting(Key key) const { return settings_.GetInt(key); }
    void SetSetting(Key key, int value) { settings_.SetInt(key, value); }

    engine::CaptureLog log_;
    support::TestGameSession session_;
    engine::Runtime* runtime_ = &session_.runtime();
    doubles::InMemoryPreferencesStore& preferences_ = session_.preferences();
    doubles::InMemorySaveDataStore& saveData_ = session_.saveData();
    kit::PrefsSettings& settings_ = session_.settings();
    const kit::LevelDatabase& database_ = session_.levels();
    RecordingApplication* application_ = nullptr;

    GameController* controller = nullptr;
    LevelController* levelController = nullptr;
    kit::StoreController* store = nullptr;
    engine::GameObject* exitPopup = nullptr;
    engine::GameObject* languagePopup = nullptr;
};

}  // namespace game::testing
