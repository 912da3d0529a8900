#include "app/Finger.h"

#include "app/GameSession.h"
#include "app/HeadlessApplication.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"
#include "kit/MovableController.h"
#include "platform/HttpClient.h"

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

std::optional<engine::Vector2> Finger::PressPointOn(const kit::MovableController& car) const {
    engine::Runtime& runtime = session_.runtime();
    const engine::Camera* camera = engine::Camera::Main(runtime.scene());
    const auto* physics = runtime.services().Get<engine::PhysicsWorld>();
    if (camera == nullptr || physics == nullptr) {
        return std::nullopt;
    }
    const auto* body = car.gameObject().GetComponent<engine::Collider>();
    const engine::Vector3 middle =
        body != nullptr
            ? engine::Vector3(body->bounds().Center().x, body->bounds().max.y, body->bounds().Center().z)
            : car.transform().Position();
    // Up to 1.2 units either way along the car: every car is at least two cells long.
    const engine::Vector3 axis = car.transform().Forward();
    for (float along : {0.0f, 0.4f, -0.4f, 0.8f, -0.8f, 1.2f, -1.2f}) {
        const engine::Vector3 onScreen = camera->WorldToScreenPoint(middle + axis * along);
        if (onScreen.z <= 0.0f) {
            continue;
        }
        const engine::Vector2 point{onScreen.x, onScreen.y};
        const auto hit = physics->Raycast(camera->ScreenPointToRay(point), engine::kUnlimitedDistance,
                                          engine::Layers::Mask(car.gameObject().layer()));
        if (hit && hit->gameObject == &car.gameObject()) {
            return point;
        }
    }
    return std::nullopt;
}

std::string Finger::SwipeCar(const kit::MovableController& car, const engine::Vector2& direction) {
    const std::optional<engine::Vector2> pressPoint = PressPointOn(car);
    if (!pressPoint) {
        return "no point of the screen presses the car (hidden or off the screen)";
    }
    // Press on the car, two frames of drag, release where the drag ended.
    const engine::Vector2 press = *pressPoint;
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
        Frame(std::min(left, runtime.frameTime()));
    }
}

void Finger::StepFrame() {
    if (!QuitRequested()) {
        Frame(session_.runtime().frameTime());
    }
}

void Finger::Frame(double seconds) {
    engine::Runtime& runtime = session_.runtime();
    // A request in flight gets a few milliseconds of wall time per frame: a server on this
    // machine or nearby answers within a frame or two of game time, as it would for a player,
    // and one that never answers costs the run only until the request's own time-out.
    if (auto* http = runtime.services().Get<platform::HttpClient>()) {
        http->AwaitNetwork(kNetworkWaitPerFrameSeconds);
    }
    runtime.advance(seconds);
}

bool Finger::QuitRequested() const {
    const HeadlessApplication* application = HeadlessApplication::Of(session_.runtime());
    return application != nullptr && application->quitRequested();
}

}  // namespace app
