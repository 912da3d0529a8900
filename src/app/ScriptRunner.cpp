#include "app/ScriptRunner.h"

#include "app/GameSession.h"
#include "app/HeadlessApplication.h"
#include "app/SceneState.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "kit/MovableController.h"
#include "platform/LanguageType.h"

#include <algorithm>

namespace app {

ScriptRunner::ScriptRunner(GameSession& session, StateReporter& reporter, std::FILE* out)
    : session_(session), reporter_(reporter), out_(out) {}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (QuitRequested()) {
            break;
        }
        if (std::string failure = Execute(command); !failure.empty()) {
            error_ = "line " + std::to_string(command.line) + ": " + failure;
            return kBadScript;
        }
    }
    std::fflush(out_);
    return kDone;
}

std::string ScriptRunner::Execute(const ScriptCommand& command) {
    engine::Runtime& runtime = session_.runtime();
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    switch (command.verb) {
        case ScriptVerb::Advance:
            Advance(command.seconds);
            return {};
        case ScriptVerb::Down:
            input.Inject({engine::PointerPhase::Down, command.point});
            return {};
        case ScriptVerb::Drag:
            input.Inject({engine::PointerPhase::Move, command.point});
            return {};
        case ScriptVerb::Up:
            input.Inject({engine::PointerPhase::Up, command.point});
            return {};
        case ScriptVerb::SwipeCar:
            return SwipeCar(command.carIndex, command.direction);
        case ScriptVerb::Click:
            return Click(command.argument);
        case ScriptVerb::Back:
            input.InjectBackKey();
            return {};
        case ScriptVerb::Pause:
            runtime.SetApplicationPaused(true);
            return {};
        case ScriptVerb::Resume:
            runtime.SetApplicationPaused(false);
            return {};
        case ScriptVerb::Lang:
            return PickLanguage(command.argument);
        case ScriptVerb::State:
            std::fprintf(out_, "%s\n", reporter_.Line().c_str());
            return {};
    }
    return "unhandled command";
}

std::string ScriptRunner::Click(const std::string& objectName) {
    const engine::GameObject* object = session_.runtime().scene().Find(objectName);
    if (object == nullptr) {
        return "click: no object named '" + objectName + "' in the scene";
    }
    if (!object->activeInHierarchy()) {
        return "click: '" + objectName + "' is not shown";
    }
    const auto* rect = object->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return "click: '" + objectName + "' is not a UI object";
    }
    // The press lands where the finger would: whatever is on top there takes it.
    const engine::Vector2 at = rect->ScreenRect().center();
    engine::InputSystem& input = engine::InputSystem::Install(session_.runtime());
    input.Inject({engine::PointerPhase::Down, at});
    StepFrame();
    input.Inject({engine::PointerPhase::Up, at});
    StepFrame();
    return {};
}

std::string ScriptRunner::SwipeCar(int index, const engine::Vector2& direction) {
    engine::Scene& scene = session_.runtime().scene();
    const kit::MovableController* car = game::LevelObjectsSpawner::GetCar(index);
    if (car == nullptr) {
        return "swipe-car: no car at index " + std::to_string(index) + " (the level has " +
               std::to_string(game::LevelObjectsSpawner::MovablesCount()) + ")";
    }
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (camera == nullptr) {
        return "swipe-car: no main camera in the scene";
    }
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(car->transform().Position());
    if (onScreen.z <= 0.0f) {
        return "swipe-car: car " + std::to_string(index) + " is behind the camera";
    }
    // A finger: press on the car, two frames of drag, release where the drag ended.
    const engine::Vector2 press{onScreen.x, onScreen.y};
    engine::InputSystem& input = engine::InputSystem::Install(session_.runtime());
    input.Inject({engine::PointerPhase::Down, press});
    StepFrame();
    input.Inject({engine::PointerPhase::Move, press + direction * (kSwipeDistance * 0.5f)});
    StepFrame();
    const engine::Vector2 release = press + direction * kSwipeDistance;
    input.Inject({engine::PointerPhase::Move, release});
    StepFrame();
    input.Inject({engine::PointerPhase::Up, release});
    StepFrame();
    return {};
}

std::string ScriptRunner::PickLanguage(const std::string& code) {
    engine::Scene& scene = session_.runtime().scene();
    auto* controller = scene.FindObjectOfType<game::GameController>(true);
    if (controller == nullptr) {
        return "lang: no GameController in the scene";
    }
    const platform::LanguageType language =
        code == "fa" ? platform::LanguageType::Persian : platform::LanguageType::English;
    if (controller->Language() != language) {
        controller->SetLanguage(language);
        session_.runtime().scenes().ReloadScene();
    }
    return {};
}

void ScriptRunner::Advance(double seconds) {
    // Frame by frame, so that a quit ends the run after the frame that asked for it.
    engine::Runtime& runtime = session_.runtime();
    for (double left = seconds; left > 1e-9 && !QuitRequested(); left -= runtime.frameTime()) {
        runtime.advance(std::min(left, runtime.frameTime()));
    }
}

void ScriptRunner::StepFrame() {
    if (!QuitRequested()) {
        session_.runtime().advance(session_.runtime().frameTime());
    }
}

bool ScriptRunner::QuitRequested() const {
    const HeadlessApplication* application = HeadlessApplication::Of(session_.runtime());
    return application != nullptr && application->quitRequested();
}

}  // namespace app
