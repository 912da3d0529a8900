#include "app/Finger.h"

#include "app/GameSession.h"
#include "app/HeadlessApplication.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "kit/MovableController.h"

#include <algorithm>

namespace app {

std::string Finger::Click(const std::string& objectName) {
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
    Tap(rect->ScreenRect().center());
    return {};
}

void Finger::Tap(const engine::Vector2& point) {
    engine::InputSystem& input = engine::InputSystem::Install(session_.runtime());
    input.Inject({engine::PointerPhase::Down, point});
    StepFrame();
    input.Inject({engine::PointerPhase::Up, point});
    StepFrame();
}

std::string Finger::SwipeCar(const kit::MovableController& car, const engine::Vector2& direction) {
    const engine::Camera* camera = engine::Camera::Main(session_.runtime().scene());
    if (camera == nullptr) {
        return "no main camera in the scene";
    }
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(car.transform().Position());
    if (onScreen.z <= 0.0f) {
        return "the car is behind the camera";
    }
    // Press on the car, two frames of drag, release where the drag ended.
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

void Finger::Advance(double seconds) {
    engine::Runtime& runtime = session_.runtime();
    for (double left = seconds; left > 1e-9 && !QuitRequested(); left -= runtime.frameTime()) {
        runtime.advance(std::min(left, runtime.frameTime()));
    }
}

void Finger::StepFrame() {
    if (!QuitRequested()) {
        session_.runtime().advance(session_.runtime().frameTime());
    }
}

bool Finger::QuitRequested() const {
    const HeadlessApplication* application = HeadlessApplication::Of(session_.runtime());
    return application != nullptr && application->quitRequested();
}

}  // namespace app
