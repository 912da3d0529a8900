/*
 * Leads the player through a level's list of car-and-direction steps, and lends the same pointer
 * to hints. Init resolves the steps to cars, then SetInteractables opens the current step's car to
 * touches and starts the looping pointer routine. The touch handler asks Approve about a swipe and
 * calls NextStep after the move; the end of the fade that follows brings in the next step or gives
 * the whole board back. Tutorial and hint share one tween handle, pointerCase, so Init and
 * ShowHint first stop whatever is still running.
 */
#include "game/level/TutorialController.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/StaticResets.h"
#include "engine/TweenDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/ui/GameUIController.h"
#include "kit/MovableController.h"
#include "kit/TutorialDatabase.h"

namespace game {

namespace {

constexpr std::string_view kLogSource = "TutorialController";

// The swipe a delta makes: mostly sideways (strictly) is Left or Right, otherwise Down or Top.
// The delta is press minus finger, so a positive x is a finger going left.
kit::SwipeDirection SwipeOf(const engine::Vector2& delta) {
    // A delta of (30, -10) is Left, as 30 > 10 and x is positive; (20, 20) is a tie, so it counts
    // as vertical and gives Down.
    if (std::abs(delta.x) > std::abs(delta.y)) {
        return delta.x > 0.0f ? kit::SwipeDirection::Left : kit::SwipeDirection::Right;
    }
    return delta.y > 0.0f ? kit::SwipeDirection::Down : kit::SwipeDirection::Top;
}

// Whether the glide from `back` to `front` would run against `direction`.
bool RunsAgainst(kit::SwipeDirection direction, const engine::Vector2& front, const engine::Vector2& back) {
    // For Left, a front at x 300 and a back at x 200 give 100 > 0: the car faces right on the
    // screen, so the glide has to be turned round. A difference of zero does not count as against.
    switch (direction) {
        case kit::SwipeDirection::Left:
            return front.x - back.x > 0.0f;
        case kit::SwipeDirection::Right:
            return front.x - back.x < 0.0f;
        case kit::SwipeDirection::Top:
            return front.y - back.y < 0.0f;
        case kit::SwipeDirection::Down:
            return front.y - back.y > 0.0f;
    }
    return false;
}

}  // namespace

std::vector<TutorialController::TutorialStep> TutorialController::steps;
const kit::TutorialInfo* TutorialController::tutorial = nullptr;
int TutorialController::CurrentStepId = -1;
engine::TweenHandle TutorialController::pointerCase;
bool TutorialController::active_ = false;
bool TutorialController::hintShown_ = false;

void TutorialController::ResetStatics() {
    steps.clear();
    tutorial = nullptr;
    CurrentStepId = -1;
    pointerCase = {};
    active_ = false;
    hintShown_ = false;
}

const kit::TutorialDatabase* TutorialController::Database() {
    return instance != nullptr ? instance->database : nullptr;
}

engine::Canvas* TutorialController::TutorialCanvas() {
    return instance != nullptr ? instance->tutorialCanvas : nullptr;
}

engine::RectTransform* TutorialController::TutorialCanvasRect() {
    return instance != nullptr ? instance->tutorialCanvasRect : nullptr;
}

engine::Image* TutorialController::PointerImage() {
    return instance != nullptr ? instance->pointerImage : nullptr;
}

void TutorialController::Init(const kit::Level& level) {
    if (instance == nullptr) {
        engine::Log::Error(kLogSource,
                           "no tutorial controller in the scene: the level plays without tutorial");
        active_ = false;
        steps.clear();
        CurrentStepId = -1;
        LevelObjectsSpawner::ResetInteractables();
        return;
    }
    // A level set up again while a pointer still glides or fades (a replay mid-tutorial) must
    // not leave the old pointer running beside the new one.
    instance->StopAllRoutines();
    pointerCase.Kill();
    hintShown_ = false;

    const kit::TutorialDatabase* tutorials = Database();
    tutorial = tutorials != nullptr ? tutorials->GetTutorial(level) : nullptr;
    active_ = tutorial != nullptr;
    steps.clear();
    CurrentStepId = -1;
    SetCanvasEnabled(active_);
    if (!active_) {
        LevelObjectsSpawner::ResetInteractables();
        return;
    }
    if (tutorial->StepsCount() == 0) {
        engine::Log::Error(kLogSource, "the tutorial of level " + std::to_string(tutorial->LevelId()) +
                                           " has no steps: the level plays without it");
        EndWithoutTutorial();
        return;
    }
    // Each step is resolved to its car before the first one starts, so a wrong car number in a
    // late step drops the whole tutorial here instead of stranding the player halfway.
    for (const kit::TutorialInfo::TutorialStep& step : tutorial->steps()) {
        kit::MovableController* car = LevelObjectsSpawner::GetCar(step.carId);
        if (car == nullptr) {
            engine::Log::Error(kLogSource, "the tutorial of level " + std::to_string(tutorial->LevelId()) +
                                               " names car " + std::to_string(step.carId) +
                                               ", which the level does not have: the level plays without it");
            EndWithoutTutorial();
            return;
        }
        steps.push_back(TutorialStep{car, step.direction});
    }
    CurrentStepId = 0;
    SetInteractables();
    if (GameUIController::instance != nullptr) {
        GameUIController::instance->SetReplayButtonVisibility(false);
        GameUIController::instance->SetSkipButtonVisibility(false);
    }
}

bool TutorialController::Approve(const engine::Vector2& inputDelta) {
    if (CurrentStepId < 0 || CurrentStepId >= static_cast<int>(steps.size())) {
        return false;
    }
    return SwipeOf(inputDelta) == steps[static_cast<std::size_t>(CurrentStepId)].direction;
}

// With two steps the number goes from 0 to 1, still below 2, and the fade leads to
// SetInteractables. The next call makes it 2: the number returns to -1 and active_ falls at once,
// while the canvas waits for the fade, which would otherwise be cut from view.
void TutorialController::NextStep() {
    if (!active_) {
        return;
    }
    ++CurrentStepId;
    if (CurrentStepId < static_cast<int>(steps.size())) {
        FadeOutPointer([] { SetInteractables(); });
        return;
    }
    CurrentStepId = -1;
    active_ = false;
    FadeOutPointer([] {
        SetCanvasEnabled(false);
        LevelObjectsSpawner::ResetInteractables();
    });
}

// Runs directly from Init and, half a second late, from NextStep's fade callback, so the step
// number is checked again before it serves as an index.
void TutorialController::SetInteractables() {
    if (instance == nullptr || CurrentStepId < 0 || CurrentStepId >= static_cast<int>(steps.size())) {
        return;
    }
    LevelObjectsSpawner::SetInteractables(steps[static_cast<std::size_t>(CurrentStepId)].movable.Get());
    instance->StartRoutine(PointerAnimation(steps[static_cast<std::size_t>(CurrentStepId)]));
}

// The step comes by value, so the suspended routine keeps its own copy when steps is cleared. The
// screen points are worked out once, before the loop: the pointer keeps to the line where the car
// stood at the start and does not follow it.
engine::Routine TutorialController::PointerAnimation(TutorialStep step) {
    if (instance == nullptr) {
        co_return;
    }
    const kit::MovableController* car = step.movable.Get();
    const engine::Camera* camera = engine::Camera::Main(instance->scene());
    engine::Image* pointer = PointerImage();
    if (car == nullptr || camera == nullptr || pointer == nullptr || pointer->rectTransform() == nullptr) {
        engine::Log::Warning(kLogSource, "no car, main camera or pointer image: the pointer is not shown");
        co_return;
    }
    const engine::Vector3 up(0.0f, 1.0f, 0.0f);
    const engine::Vector3 frontPoint = camera->WorldToScreenPoint(car->ForwardPosition() + up);
    const engine::Vector3 backPoint = camera->WorldToScreenPoint(car->BackPosition() + up);
    const engine::Vector2 front = ScreenToCanvasPosition({frontPoint.x, frontPoint.y});
    const engine::Vector2 back = ScreenToCanvasPosition({backPoint.x, backPoint.y});
    engine::Vector2 start = back;
    engine::Vector2 end = front;
    if (RunsAgainst(step.direction, front, back)) {
        std::swap(start, end);
    }

    engine::TweenDriver& tweens = instance->runtime().tweens();
    engine::Ref<engine::Image> image = pointer;
    // One round takes 4 seconds: 0.5 fading in, 1.5 gliding, and 2 of rest whose first 0.5 is the
    // fade-out. The image may go away during a wait, so the tracked reference is tested after each
    // one.
    for (;;) {
        if (!image) {
            co_return;
        }
        image->rectTransform()->SetAnchoredPosition(start);
        FadePointer(1.0f);
        co_await engine::WaitSeconds(kPointerFade);
        if (!image) {
            co_return;
        }
        engine::RectTransform* rect = image->rectTransform();
        pointerCase = tweens.Value(start, end, kPointerGlide,
                                   [rect](const engine::Vector2& at) { rect->SetAnchoredPosition(at); });
        pointerCase.SetEase(engine::Ease::InOutSine).SetTarget(*image);
        co_await engine::WaitSeconds(kPointerGlide);
        if (!image) {
            co_return;
        }
        FadePointer(0.0f);
        co_await engine::WaitSeconds(kPointerRest);
    }
}

bool TutorialController::ShowHint(kit::MovableController& car, kit::SwipeDirection direction) {
    if (instance == nullptr || active_) {
        return false;
    }
    instance->StopAllRoutines();
    pointerCase.Kill();
    // FadePointer starts from the present alpha, so a pointer stopped in mid-glide is hidden
    // first; at alpha 1 it would jump to the new car without fading in.
    if (engine::Image* pointer = PointerImage(); pointer != nullptr) {
        pointer->SetAlpha(0.0f);
    }
    SetCanvasEnabled(true);
    hintShown_ = true;
    instance->StartRoutine(PointerAnimation(TutorialStep{&car, direction}));
    return true;
}

void TutorialController::HideHint() {
    if (!hintShown_) {
        return;
    }
    hintShown_ = false;
    if (active_) {
        return;  // the tutorial has taken the pointer over
    }
    // A tutorial or a new hint may begin during the fade, so the flags are read again at its end
    // and the canvas goes off only if neither needs it.
    FadeOutPointer([] {
        if (!active_ && !hintShown_) {
            SetCanvasEnabled(false);
        }
    });
}

// Scales by the share of the screen: x 250 of 1000 pixels on a canvas 500 units wide gives 0.25 *
// 500 = 125. Without a camera or canvas the point comes back unscaled.
engine::Vector2 TutorialController::ScreenToCanvasPosition(const engine::Vector2& screenPosition) {
    const engine::Camera* camera = instance != nullptr ? engine::Camera::Main(instance->scene()) : nullptr;
    const engine::RectTransform* canvasRect = TutorialCanvasRect();
    if (camera == nullptr || canvasRect == nullptr) {
        return screenPosition;
    }
    const engine::Vector2 canvasSize = canvasRect->rect().size;
    return {screenPosition.x / static_cast<float>(camera->pixelWidth()) * canvasSize.x,
            screenPosition.y / static_cast<float>(camera->pixelHeight()) * canvasSize.y};
}

void TutorialController::showMoveTut() {
    if (MoveTut != nullptr) {
        MoveTut->SetActive(true);
    }
}

void TutorialController::showTimeTut() {
    if (TimeTut != nullptr) {
        TimeTut->SetActive(true);
    }
}

void TutorialController::CloseTut(engine::GameObject* Obj) {
    if (Obj != nullptr) {
        Obj->SetActive(false);
    }
}

// The steps are static and outlive the component, so a new controller drops those of an earlier
// one.
void TutorialController::Awake() {
    CurrentStepId = -1;
    steps.clear();
    engine::StaticResets::Register(&TutorialController::ResetStatics);
}

void TutorialController::SetCanvasEnabled(bool enabled) {
    if (engine::Canvas* canvas = TutorialCanvas(); canvas != nullptr) {
        canvas->SetEnabled(enabled);
    }
}

void TutorialController::FadeOutPointer(std::function<void()> faded) {
    if (instance == nullptr) {
        return;
    }
    // The routine has to stop first, or it would go on to start another glide or fade over this
    // one.
    instance->StopAllRoutines();
    pointerCase.Kill();
    if (PointerImage() == nullptr) {
        // No pointer to fade: the step still changes after the fade's time.
        pointerCase = instance->runtime().tweens().DelayedCall(kPointerFade, std::move(faded));
        pointerCase.SetTarget(*instance);
        return;
    }
    FadePointer(0.0f);
    // FadePointer has just put its new tween into pointerCase, so the callback belongs to that
    // fade and can only be attached after the call.
    pointerCase.OnComplete(std::move(faded));
}

// Fades from the present alpha, so an interrupted fade goes on from where it was, still over the
// full half second. It overwrites pointerCase without killing the tween held there; callers have
// killed it or waited for it to run out.
void TutorialController::FadePointer(float to) {
    engine::Image* pointer = PointerImage();
    if (pointer == nullptr) {
        return;
    }
    pointerCase = instance->runtime().tweens().Value(pointer->color().a, to, kPointerFade,
                                                     [pointer](float alpha) { pointer->SetAlpha(alpha); });
    pointerCase.SetTarget(*pointer);
}

// Takes back what Init has already done when it meets bad data: the canvas and active_ are on by
// then, and steps may hold the cars found before the missing one.
void TutorialController::EndWithoutTutorial() {
    active_ = false;
    steps.clear();
    CurrentStepId = -1;
    SetCanvasEnabled(false);
    LevelObjectsSpawner::ResetInteractables();
}

}  // namespace game
