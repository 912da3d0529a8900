#pragma once
// The swipe tutorial of the levels that have one, and the two panels that explain a move limit
// and a time limit. A tutorial walks its steps one by one: in each step exactly one car takes
// touches, a hand pointer glides over it the way to swipe, and only a swipe that way is passed
// on to the car (the touch handler asks Approve, then calls NextStep). The steps come from the
// kit's tutorial database (`database`, a scene setting) for the level being set up.
//
// State and operations are class-wide; the one component in the scene holds the scene settings
// (the overlay canvas with the pointer, the two panels) and runs the pointer routine. Until the
// pointer has faded out after a step (0.5 s) the previous step's car stays the only touchable
// one, and a swipe on it is judged against the new step's direction.
//
// Data errors (a tutorial without steps, a step naming no car of the level) are logged and the
// level is played without its tutorial, every car touchable.
//
// Outside a tutorial the same pointer shows a hint (game/level/Hint.h): it glides over one car
// the way to swipe, again and again, and gates nothing; a tutorial that starts takes it over.

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"
#include "engine/Tracked.h"
#include "engine/TweenHandle.h"
#include "kit/TutorialInfo.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
namespace kit {
class Level;
class MovableController;
class TutorialDatabase;
}  // namespace kit

namespace game {

class TutorialController : public engine::SingleInstance<TutorialController> {
public:
    static constexpr float kPointerFade = 0.5f;
    static constexpr float kPointerGlide = 1.5f;
    static constexpr float kPointerRest = 2.0f;

    // A step resolved to the car it names.
    struct TutorialStep {
        engine::Ref<kit::MovableController> movable;
        kit::SwipeDirection direction = kit::SwipeDirection::Left;
    };

    // Scene settings.
    engine::GameObject* MoveTut = nullptr;
    engine::GameObject* TimeTut = nullptr;
    const kit::TutorialDatabase* database = nullptr;
    engine::Canvas* tutorialCanvas = nullptr;
    engine::RectTransform* tutorialCanvasRect = nullptr;
    engine::Image* pointerImage = nullptr;

    static inline TutorialController*& instance = singleInstance_;
    static std::vector<TutorialStep> steps;
    static const kit::TutorialInfo* tutorial;
    static int CurrentStepId;
    static engine::TweenHandle pointerCase;

    static void ResetStatics();

    // The scene settings of the scene's controller (nullptr without one).
    static const kit::TutorialDatabase* Database();
    static engine::Canvas* TutorialCanvas();
    static engine::RectTransform* TutorialCanvasRect();
    static engine::Image* PointerImage();

    // A swipe tutorial is running.
    static bool Active() { return active_; }

    // Starts the tutorial of `level`, or makes every car touchable when it has none. The cars
    // must already be in the spawner's list.
    static void Init(const kit::Level& level);
    // Whether a swipe (press position minus the finger's position, pixels) is the current
    // step's direction. Mostly sideways (strictly) is Left or Right, otherwise Down or Top.
    static bool Approve(const engine::Vector2& inputDelta);
    static void NextStep();
    static void SetInteractables();
    // Glides the pointer over `step`'s car the way of its swipe, fading in and out, until stopped.
    static engine::Routine PointerAnimation(TutorialStep step);

    // The hint's pointer over `car`, the way of `direction`; refused (false) while a tutorial runs.
    static bool ShowHint(kit::MovableController& car, kit::SwipeDirection direction);
    // Fades a shown hint's pointer out; nothing while a tutorial runs or no hint shows.
    static void HideHint();
    static bool HintShown() { return hintShown_; }
    // Camera pixels to the overlay's canvas units, from its lower-left corner.
    static engine::Vector2 ScreenToCanvasPosition(const engine::Vector2& screenPosition);

    // The explanation panels (level set-up opens them; their close buttons call CloseTut).
    void showMoveTut();
    void showTimeTut();
    void CloseTut(engine::GameObject* Obj);

protected:
    void Awake() override;

private:
    static void SetCanvasEnabled(bool enabled);
    // Stops the pointer routine and its tween and fades the pointer out, then calls `faded`.
    static void FadeOutPointer(std::function<void()> faded);
    static void FadePointer(float to);
    static void EndWithoutTutorial();

    static bool active_;
    static bool hintShown_;
};

}  // namespace game
