/*
 * Turns pointer and key input into car moves, button presses and prop taps. A press casts a ray
 * and arms the car it hits; drags then feed the distance from the press to Swipe, and the first
 * one accepted disarms the press, so one press makes at most one move. Swipe checks the limits and
 * the tutorial, moves the car, records it for undo and ends in CountMove, which starts the level
 * clock or the wait before losing. The counters live in LevelController, where the running
 * routines read them again after each wait.
 */
#include "game/level/UITouchHandler.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PointerEvent.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/level/Hint.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/MoveUndo.h"
#include "game/level/Targetpanel.h"
#include "game/level/TutorialController.h"
#include "game/ui/GameUIController.h"
#include "kit/EnvironmentController.h"
#include "kit/EnvironmentProp.h"
#include "kit/MovableController.h"

namespace game {

namespace {

constexpr const char* kWorldSpaceButtonTag = "WorldSpaceButton";

// Only the given layer is searched, so objects on other layers do not block the ray. Without
// physics or a camera the result is empty, which callers treat as a miss.
std::optional<engine::RaycastHit> CastFromCamera(const engine::Component& from, const engine::Vector2& point,
                                                 float maxDistance, int layer) {
    const auto* physics = from.runtime().services().Get<engine::PhysicsWorld>();
    const engine::Camera* camera = engine::Camera::Main(from.scene());
    if (physics == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    return physics->Raycast(camera->ScreenPointToRay(point), maxDistance, engine::Layers::Mask(layer));
}

}  // namespace

bool UITouchHandler::enabled_ = false;
bool UITouchHandler::canReplay_ = false;

void UITouchHandler::ResetStatics() {
    enabled_ = false;
    canReplay_ = false;
}

// The first second is taken off before any wait: a TimeCount of 2 shows 1 at once and 0 after one
// tick, and the tick after that gives -1, which ends the clock. TimeCount itself stays at 0.
engine::Routine UITouchHandler::StartTimer() {
    LevelController* level = LevelController::instance;
    if (level == nullptr) {
        co_return;
    }
    level->timeStarted = true;
    for (;;) {
        const int left = level->TimeCount - 1;
        if (left < 0) {
            // The clock has stopped: time bought afterwards starts it again with the next move,
            // instead of leaving a clock marked as running that never ticks.
            level->timeStarted = false;
            if (!LevelObjectsSpawner::IsMovablesEmpty() && LevelController::Environment != nullptr &&
                LevelController::CurrentLevel != nullptr) {
                LevelController::Environment->ShowLosePanel(*LevelController::CurrentLevel);
            }
            co_return;
        }
        level->TimeCount = left;
        if (Targetpanel::Instance != nullptr) {
            Targetpanel::Instance->SetCount(left);
        }
        // A clock stopped from outside (the level finished, the time granted by a video, a
        // replay) ends quietly: only a clock that ran out asks for the lose panel.
        if (!co_await engine::CancelIf(engine::WaitSeconds(kTickSeconds),
                                       [level] { return !level->timeStarted; })) {
            co_return;
        }
    }
}

engine::Routine UITouchHandler::waittolose() {
    co_await engine::WaitSeconds(kLoseWait);
    // Within the three seconds the level may have been given extra moves: then this last move is
    // no longer the last, and nothing is lost. (A replay or the next level ends the wait itself.)
    LevelController* level = LevelController::instance;
    if (level == nullptr || level->MoveCount != 0) {
        co_return;
    }
    // The last allowed move may itself have cleared the lot or won the level, and then no panel is
    // due.
    if (LevelObjectsSpawner::MovablesCount() != 0 && !level->win && LevelController::Environment != nullptr &&
        LevelController::CurrentLevel != nullptr) {
        LevelController::Environment->ShowLosePanel(*LevelController::CurrentLevel);
    }
}

void UITouchHandler::RunLevelClock() {
    levelClock_.Start(*this, StartTimer());
}

// True means a move was counted, and OnDrag then disarms the press. After a false the press stays
// armed, so a drag that is still too short, or that the tutorial rejects, can grow or bend into a
// valid swipe without lifting the finger.
bool UITouchHandler::Swipe(kit::MovableController* car, const engine::Vector2& delta) {
    LevelController* level = LevelController::instance;
    if (level == nullptr) {
        return false;
    }
    if (level->MoveLimit && level->MoveCount == 0) {
        return false;
    }
    if (firstdrag) {
        if (GameUIController::instance != nullptr) {
            GameUIController::instance->setVisibilityExtraLimitButton(level->MoveLimit || level->TimeLimit);
        }
        firstdrag = false;
    }
    if (glm::length(delta) <= kDragThreshold) {
        return false;
    }
    const bool tutorial = TutorialController::Active();
    // A swipe the tutorial rejects moves nothing, so it costs no move and starts no clock.
    if (tutorial && !TutorialController::Approve(delta)) {
        return false;
    }
    if (car != nullptr) {
        // The snapshot has to precede TryMove, which may change the car's state, and Record has to
        // follow it, since it expects the new direction to be set.
        const MoveUndo::Standing before = MoveUndo::Before(*car);
        car->TryMove(delta);
        if (MoveUndo::instance != nullptr) {
            MoveUndo::instance->Record(*car, before);
        }
    }
    if (tutorial) {
        TutorialController::NextStep();
    } else if (!level->MoveLimit && !level->TimeLimit) {
        canReplay_ = true;
        if (GameUIController::instance != nullptr) {
            GameUIController::instance->SetReplayButtonVisibility(true);
        }
    }
    CountMove();
    return true;
}

// Goes through Swipe like a finger, so limits, tutorial and undo apply equally. Direction (1, 0)
// gives a delta with negative x, which the tutorial reads as Right.
void UITouchHandler::KeyDrive(kit::MovableController& car, const engine::Vector2& direction) {
    if (!enabled_ || !car.IsInteractable()) {
        return;
    }
    // The finger goes the way of `direction`; the delta points from it back to the press.
    Swipe(&car, -direction * kKeySwipe);
}

void UITouchHandler::KeyTap() {
    if (enabled_) {
        TapScreen();
    }
}

void UITouchHandler::OnPointerDown(const engine::PointerEvent& event) {
    if (!enabled_) {
        return;
    }
    // A button in the scene gets the press before TapScreen does, which at the win stage would
    // move on to the next level.
    if (GameController::WinStage() && PressWorldSpaceButton(event.position)) {
        return;
    }
    TapScreen();
    ArmPress(event.position);
}

void UITouchHandler::OnDrag(const engine::PointerEvent& event) {
    if (isMouseDown && Swipe(dragData.Movable.Get(), dragData.PressPosition - event.position)) {
        isMouseDown = false;
    }
}

void UITouchHandler::OnPointerUp(const engine::PointerEvent& event) {
    // Done even while input is off, so a press armed earlier does not outlive the finger.
    isMouseDown = false;
    const auto hit = CastFromCamera(*this, event.position, kPropRayLength, kPropLayer);
    if (hit && hit->gameObject != nullptr) {
        if (auto* prop = hit->gameObject->GetComponent<kit::EnvironmentProp>(); prop != nullptr) {
            prop->Tap();
        }
    }
}

void UITouchHandler::Awake() {
    engine::StaticResets::Register(&UITouchHandler::ResetStatics);
    if (auto* events = runtime().services().Get<engine::EventSystem>(); events != nullptr) {
        events->SetWorldReceiver(this);
    }
}

bool UITouchHandler::PressWorldSpaceButton(const engine::Vector2& position) const {
    const auto hit = CastFromCamera(*this, position, engine::kUnlimitedDistance, kWorldSpaceButtonLayer);
    if (!hit || hit->gameObject == nullptr || !hit->gameObject->CompareTag(kWorldSpaceButtonTag)) {
        return false;
    }
    if (auto* button = hit->gameObject->GetComponent<engine::Button>(); button != nullptr) {
        button->Press();
    }
    // A tagged object uses up the press even if it carries no Button.
    return true;
}

// The stage is asked again after NextLevel, so if that leads to the start stage, the same tap also
// starts the game. OnPointerDown then goes on to ArmPress, so this one press can take hold of a
// car too.
void UITouchHandler::TapScreen() {
    if (GameController::WinStage()) {
        if (LevelController::Environment != nullptr) {
            LevelController::Environment->CollectCoins();
        }
        GameController::NextLevel(true);
    }
    if (GameController::StartStage()) {
        GameController::StartGame();
    }
}

void UITouchHandler::ArmPress(const engine::Vector2& position) {
    const auto hit = CastFromCamera(*this, position, kCarRayLength, kCarLayer);
    if (!hit || hit->gameObject == nullptr) {
        return;
    }
    auto* car = hit->gameObject->GetComponent<kit::MovableController>();
    if (car == nullptr || !car->IsInteractable()) {
        return;
    }
    isMouseDown = true;
    dragData = DragData{car, position};
}

// Needs a LevelController, which Swipe has checked. Swipe also refuses moves at a MoveCount of 0,
// so the count goes from 1 to 0 here and not below; reaching 0 starts the wait that may end in the
// lose panel.
void UITouchHandler::CountMove() {
    LevelController* level = LevelController::instance;
    level->MovesUsed += 1;
    Hint::Clear();
    // The clock starts with the first counted move, and timeStarted keeps later moves from
    // starting a second one.
    if (level->TimeLimit && !level->timeStarted) {
        RunLevelClock();
    }
    if (level->MoveLimit) {
        level->MoveCount -= 1;
        if (Targetpanel::Instance != nullptr) {
            Targetpanel::Instance->SetCount(level->MoveCount);
        }
        if (level->MoveCount == 0) {
            LevelController::StartUntilNextSetUp(*this, waittolose());
        }
    }
}

}  // namespace game
