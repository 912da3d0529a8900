/*
 * Lets the keyboard play a level: Tab and BackTab move a focus over cars and buttons, Return or
 * Space presses, and the arrows drive the focused car. Each Update drops a focus that can no
 * longer be reached, then handles the keys, then places the frame, so the frame shows the outcome
 * of that frame's keys. The focus lives in car_ and button_, and MoveFocus sets at most one of
 * them. The list to step through is rebuilt from the scene at each step, so none has to be kept
 * current. Cars and buttons qualify only where the interface lets a pointer reach them.
 */
#include "game/level/KeyboardPlay.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/UITouchHandler.h"
#include "kit/MovableController.h"
#include "platform/LanguageType.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

// Buttons whose centres lie closer than this in height read as one row.
constexpr float kRowPixels = 32.0f;
// Canvas units the frame keeps clear round what it marks.
constexpr float kFramePadding = 6.0f;

// Walks depth first, a parent before its children. An inactive object cuts off its whole subtree,
// so the buttons of a closed panel are not collected.
void CollectButtons(engine::Transform& at, std::vector<engine::Button*>& out) {
    if (!at.gameObject().activeSelf()) {
        return;
    }
    if (auto* button = at.gameObject().GetComponent<engine::Button>(); button != nullptr) {
        out.push_back(button);
    }
    for (engine::Transform* child : at.Children()) {
        CollectButtons(*child, out);
    }
}

}  // namespace

kit::MovableController* KeyboardPlay::FocusedCar() const {
    return car_.Get();
}

engine::Button* KeyboardPlay::FocusedButton() const {
    return button_.Get();
}

// The rectangle is in screen pixels and is worked out anew at each call, so the frame follows a
// target that moves.
std::optional<engine::Rect> KeyboardPlay::FocusRect() const {
    if (const engine::Button* button = FocusedButton()) {
        if (const auto* rect = button->gameObject().GetComponent<engine::RectTransform>()) {
            return rect->ScreenRect();
        }
        return std::nullopt;
    }
    const kit::MovableController* car = FocusedCar();
    const engine::Camera* camera = engine::Camera::Main(scene());
    // A missing car leaves `box` null as well, so the test below covers both no focus and a car
    // without a collider.
    const auto* box = car != nullptr ? car->gameObject().GetComponent<engine::Collider>() : nullptr;
    if (camera == nullptr || box == nullptr) {
        return std::nullopt;
    }
    return camera->WorldBoxToScreenRect(box->bounds());
}

void KeyboardPlay::Update() {
    const auto* input = runtime().services().Get<engine::InputSystem>();
    if (input == nullptr) {
        return;
    }
    // Must come before the keys: otherwise Return could press a button that a popup has covered
    // since the last frame.
    DropLostFocus();
    const auto* events = runtime().services().Get<engine::EventSystem>();
    const engine::Selectable* editing = events != nullptr ? events->selected() : nullptr;
    // While an interactable control is selected, the keys are left to it and the focus stays where
    // it is. A selected control that is no longer interactable does not hold the keys back.
    if (editing == nullptr || !editing->IsInteractable()) {
        if (input->KeyDown(engine::Key::Tab)) {
            MoveFocus(1);
        } else if (input->KeyDown(engine::Key::BackTab)) {
            MoveFocus(-1);
        }
        if (input->KeyDown(engine::Key::Return) || input->KeyDown(engine::Key::Space)) {
            PressFocused();
        }
        // Up is positive y. Each arrow is tested on its own, so two pressed in one frame make two
        // calls to Drive.
        for (const auto& [key, direction] :
             std::array<std::pair<engine::Key, engine::Vector2>, 4>{{{engine::Key::Left, {-1.0f, 0.0f}},
                                                                     {engine::Key::Right, {1.0f, 0.0f}},
                                                                     {engine::Key::Up, {0.0f, 1.0f}},
                                                                     {engine::Key::Down, {0.0f, -1.0f}}}}) {
            if (input->KeyDown(key)) {
                Drive(direction);
            }
        }
    }
    PlaceFrame();
}

// Cars come first, in the spawner's list order, then the buttons in reading order. An entry holds
// either a car or a button, and its other half stays null.
std::vector<KeyboardPlay::Focusable> KeyboardPlay::Ring() const {
    std::vector<Focusable> ring;
    for (const auto& entry : LevelObjectsSpawner::movables) {
        if (kit::MovableController* car = entry.Get(); car != nullptr && IsCarFocusable(*car)) {
            ring.push_back({car, {}});
        }
    }
    for (engine::Button* button : ReachableButtons()) {
        ring.push_back({{}, button});
    }
    return ring;
}

std::vector<engine::Button*> KeyboardPlay::ReachableButtons() const {
    std::vector<engine::Button*> buttons;
    for (engine::GameObject* root : scene().RootObjects()) {
        CollectButtons(root->transform(), buttons);
    }
    // This has to run before the sort: IsButtonReachable turns away buttons without a
    // RectTransform, and the sort key uses that component without a test.
    buttons.erase(
        std::remove_if(buttons.begin(), buttons.end(),
                       [this](const engine::Button* button) { return !IsButtonReachable(*button); }),
        buttons.end());
    // Reading order: rows from the top, and along a row the way the language reads.
    const bool rightToLeft = GameController::instance != nullptr &&
                             GameController::instance->Language() == platform::LanguageType::Persian;
    // The height is rounded to whole steps of 32 pixels and negated so that higher rows sort
    // first: centres at 640 and 650 both give -20, one at 600 gives -19 and comes later. Right to
    // left, x is negated too, so a button at 300 (-300) precedes one at 100 (-100).
    const auto key = [rightToLeft](const engine::Button* button) {
        const engine::Vector2 centre =
            button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().center();
        return std::pair{-std::lround(centre.y / kRowPixels), rightToLeft ? -centre.x : centre.x};
    };
    // Buttons with equal keys keep the order in which the scene walk found them, so Tab does not
    // jump between them unpredictably.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [&key](const engine::Button* a, const engine::Button* b) { return key(a) < key(b); });
    return buttons;
}

bool KeyboardPlay::IsCarFocusable(const kit::MovableController& car) const {
    if (!UITouchHandler::Enabled() || !car.gameObject().activeInHierarchy() || !car.IsInteractable() ||
        car.IsFinishing()) {
        return false;
    }
    // A car under a popup is out of a finger's reach, and so out of the keys'.
    const engine::Camera* camera = engine::Camera::Main(scene());
    const auto* events = runtime().services().Get<engine::EventSystem>();
    if (camera == nullptr || events == nullptr) {
        return false;
    }
    const engine::Vector3 middle = camera->WorldToScreenPoint(car.transform().Position());
    // A point behind the camera has no meaningful place on the screen, so depth is tested before
    // the interface is asked. Only the car's position counts: a popup over just its end does not
    // rule it out.
    return middle.z > 0.0f && !events->IsPointerOverUI(engine::Vector2(middle));
}

bool KeyboardPlay::IsButtonReachable(const engine::Button& button) const {
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    auto* canvas = button.gameObject().GetComponentInParent<engine::Canvas>();
    const auto* events = runtime().services().Get<engine::EventSystem>();
    const auto* screen = runtime().services().Get<engine::ScreenMetrics>();
    if (rect == nullptr || canvas == nullptr || events == nullptr || screen == nullptr ||
        !button.gameObject().activeInHierarchy() || !button.IsInteractable() ||
        canvas->rootCanvas().renderMode() != engine::RenderMode::ScreenSpaceOverlay) {
        return false;
    }
    // The centre alone decides: a button whose edge is still visible is out of reach once its
    // centre is off the screen or covered.
    const engine::Vector2 centre = rect->ScreenRect().center();
    if (!engine::Rect{engine::Vector2(0.0f), screen->size()}.Contains(centre)) {
        return false;  // slid out of sight
    }
    // A press there would go to this button, not to a popup drawn over it.
    return engine::EventSystem::HandlerObject(events->RaycastUI(centre), engine::PointerEventType::Click) ==
           &button.gameObject();
}

void KeyboardPlay::MoveFocus(int step) {
    const std::vector<Focusable> ring = Ring();
    // The search must run before the focus is cleared below. The null tests matter because each
    // entry has one empty half: without them an empty button_ would match the first car in the
    // ring.
    const auto current = std::find_if(ring.begin(), ring.end(), [this](const Focusable& entry) {
        return (car_.Get() != nullptr && entry.car.Get() == car_.Get()) ||
               (button_.Get() != nullptr && entry.button.Get() == button_.Get());
    });
    car_ = nullptr;
    button_ = nullptr;
    // With nothing to focus, the old focus stays cleared.
    if (ring.empty()) {
        return;
    }
    const int count = static_cast<int>(ring.size());
    // From no focus, Tab starts at the first and Shift-Tab at the last.
    const int from =
        current != ring.end() ? static_cast<int>(current - ring.begin()) : (step > 0 ? -1 : count);
    // Wraps at both ends. With five entries, a step on from 4 gives 5 % 5 = 0; a step back from 0
    // gives -1 % 5 = -1, and adding 5 makes it 4. The addition is needed because % keeps the sign
    // of its left operand. From no focus, -1 + 1 gives 0 and 5 - 1 gives 4.
    const Focusable& next = ring[static_cast<std::size_t>(((from + step) % count + count) % count)];
    car_ = next.car;
    button_ = next.button;
}

// Only a focused button is pressed itself. With a car focused, or nothing, the key stands for a
// tap on the board.
void KeyboardPlay::PressFocused() {
    if (engine::Button* button = FocusedButton()) {
        button->Press();
        return;
    }
    UITouchHandler* touch = UITouchHandler::instance;
    const auto* events = runtime().services().Get<engine::EventSystem>();
    const auto* screen = runtime().services().Get<engine::ScreenMetrics>();
    // The tap lands mid-screen, unless the interface would take it there.
    if (touch != nullptr && events != nullptr && screen != nullptr &&
        !events->IsPointerOverUI(screen->size() * 0.5f)) {
        touch->KeyTap();
    }
}

// A car lying along Z takes Up and Down, any other car Left and Right. Left on a car along Z
// compares true with false and is ignored. The exact comparison with zero holds because Update
// passes only literal 0 and 1 components.
void KeyboardPlay::Drive(const engine::Vector2& direction) {
    kit::MovableController* car = FocusedCar();
    if (car == nullptr || UITouchHandler::instance == nullptr) {
        return;
    }
    // Only the arrows along the car's axis drive it; the others would be a swipe across it.
    if (car->LiesAlongZ() != (direction.y != 0.0f)) {
        return;
    }
    UITouchHandler::instance->KeyDrive(*car, direction);
}

void KeyboardPlay::DropLostFocus() {
    // A car the spawner no longer lists loses the focus even if its object is still active.
    if (const kit::MovableController* car = FocusedCar();
        car != nullptr && (!LevelObjectsSpawner::IsListed(*car) || !IsCarFocusable(*car))) {
        car_ = nullptr;
    }
    if (const engine::Button* button = FocusedButton(); button != nullptr && !IsButtonReachable(*button)) {
        button_ = nullptr;
    }
}

void KeyboardPlay::PlaceFrame() {
    if (focusFrame == nullptr || focusCanvas == nullptr) {
        return;
    }
    const std::optional<engine::Rect> focus = FocusRect();
    const auto* screen = runtime().services().Get<engine::ScreenMetrics>();
    // Also hides the frame when there is nothing to mark, so it does not linger at the last
    // target.
    focusFrame->gameObject().SetActive(focus.has_value() && screen != nullptr);
    if (!focus || screen == nullptr) {
        return;
    }
    // Canvas units per screen pixel. On a canvas 1080 wide over a 540 pixel screen the scale is 2:
    // a target at x 100 and 50 wide gets a frame at 200 - 6 = 194, 100 + 12 = 112 wide, which
    // leaves 6 units clear on either side.
    const engine::Vector2 scale = focusCanvas->rect().size / screen->size();
    focusFrame->SetAnchoredPosition(focus->min * scale - engine::Vector2(kFramePadding));
    focusFrame->SetSizeDelta(focus->size * scale + engine::Vector2(2.0f * kFramePadding));
}

}  // namespace game
