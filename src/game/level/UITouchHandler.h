#pragma once
// The touch receiver behind the whole game screen (the event system's world receiver). A press
// on a touchable car followed by a drag of more than 50 pixels becomes one move of that car; the
// move is counted against the level's move limit, or starts the level's one-second clock. It
// also takes the taps of the start screen (start the game) and the win screen (a world-space
// button, or collect the coins and go on), and taps on decorative props.
//
// Screen positions are pixels, origin lower-left, y up; a swipe's delta is the press position
// minus the finger's position, so it points from the finger back to where the press began.

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/RoutineSlot.h"
#include "engine/SingleInstance.h"
#include "engine/Tracked.h"

namespace kit {
class MovableController;
}

namespace game {

struct DragData {
    engine::Ref<kit::MovableController> Movable;
    engine::Vector2 PressPosition{0.0f};
};

class UITouchHandler : public engine::SingleInstance<UITouchHandler> {
public:
    static constexpr float kDragThreshold = 50.0f;  // pixels; a drag must go further than this
    static constexpr float kCarRayLength = 200.0f;
    static constexpr float kPropRayLength = 200.0f;
    static constexpr int kCarLayer = 8;
    static constexpr int kWorldSpaceButtonLayer = 10;
    static constexpr int kPropLayer = 13;
    static constexpr float kTickSeconds = 1.0f;
    static constexpr float kLoseWait = 3.0f;   // after the last move, before the lose panel
    static constexpr float kKeySwipe = 80.0f;  // pixels: a key's swipe goes as far as a script's

    static inline UITouchHandler*& instance = singleInstance_;

    bool isMouseDown = false;
    DragData dragData;
    bool firstdrag = true;

    static void ResetStatics();

    // Board input, class-wide. This hides engine::Component::SetEnabled: to switch the component
    // itself on or off, call that one by its qualified name.
    static bool Enabled() { return enabled_; }
    static void SetEnabled(bool enabled) { enabled_ = enabled; }
    static bool CanReplay() { return canReplay_; }
    static void SetCanReplay(bool canReplay) { canReplay_ = canReplay; }

    // The level clock of a time-limited level, one tick a second; and the wait before the lose
    // panel after the last move of a move-limited level.
    engine::Routine StartTimer();
    engine::Routine waittolose();
    // Starts StartTimer on this handler, as a move does: a clock started later ends an older one
    // still waiting for its tick, so a level never counts down twice a second.
    void RunLevelClock();

    // The one way the player moves a car, a finger's drag and a key alike: the limit check, the
    // first drag, the swipe threshold, the tutorial's approval, the move itself (recorded for
    // undo), the replay button and the limit bookkeeping. `delta` is the press position minus
    // the finger's position. True when the car was moved, which spends the press.
    bool Swipe(kit::MovableController* car, const engine::Vector2& delta);
    // Keyboard play: a swipe of `car` the way `direction` (a unit step on the screen) points,
    // as a finger would make it, while board input is on and the car takes touches.
    void KeyDrive(kit::MovableController& car, const engine::Vector2& direction);
    // Keyboard play: the tap that starts the start screen's level or collects the win screen's
    // coins, while board input is on. Elsewhere it does nothing.
    void KeyTap();

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    void Awake() override;

private:
    // True when the press hit a world-space button (and pressed it).
    bool PressWorldSpaceButton(const engine::Vector2& position) const;
    // The start and win screens' part of a press, after any world-space button.
    void TapScreen();
    void ArmPress(const engine::Vector2& position);
    void CountMove();

    static bool enabled_;
    static bool canReplay_;
    engine::RoutineSlot levelClock_;
};

}  // namespace game
