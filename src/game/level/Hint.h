#pragma once
// The HUD's hint button. For a price in coins (the game controller's `GetHintPrice`) it shows
// the best next move from the board as the cars stand: the solver's first move of a shortest
// clearing, with the tutorial's hand gliding over that car the way to swipe. The hint is only
// advice: every car still takes any swipe, the hand goes at the next move (and when the level
// is set up again or ends), and asking for a hint is never a move.
//
// A hint is refused and costs nothing outside play, with no move or time left, while a tutorial
// teaches the level, while one is already shown, and when the search finds no move (it is bounded, so a hint
// never holds a frame for long); with fewer coins than the price the not-enough-coins popup opens instead.
// Cars still driving are waited for (up to kRestWait), since the board is read from where cars
// stand; the coins are spent only when the hand shows. They go through the game controller's
// balance, as every other purchase does.
//
// The button is drawn faded while no hint can be had (outside play, during a tutorial, while one
// shows); it still takes a press, which is then refused. Too few coins do not fade it: a press
// then says why.
//
// Scene references: `PopUpNoCoin` (the noCoin popup), `PriceText` (the label, or an object
// carrying it, that shows the price on the button).

#include <cstdint>
#include <optional>

#include "engine/Routine.h"
#include "engine/RoutineSlot.h"
#include "engine/SingleInstance.h"
#include "engine/Tracked.h"
#include "kit/TutorialInfo.h"
#include "solver/Move.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine
namespace kit {
class MovableController;
}

namespace game {

class Hint : public engine::SingleInstance<Hint> {
public:
    // Game time to wait for the cars to come to rest before the hint gives up (free).
    static constexpr float kRestWait = 3.0f;
    // States the search may keep: the boards of a lot are small, and a hint that would take
    // longer is refused.
    static constexpr std::int64_t kMaxSearchStates = 200'000;
    // The button's alpha while no hint can be had.
    static constexpr float kUnavailableAlpha = 0.5f;

    static inline Hint*& instance = singleInstance_;

    // Scene references.
    engine::GameObject* PopUpNoCoin = nullptr;
    engine::GameObject* PriceText = nullptr;

    // What the hint on the screen advises: the car (its index in the level's own list, which
    // stays while others leave) and its move, and the swipe that makes it.
    struct Advice {
        solver::Move move;
        kit::SwipeDirection swipe = kit::SwipeDirection::Left;
        engine::Ref<kit::MovableController> car;
    };

    static void ResetStatics();

    // The price of a hint now (0 without a game controller).
    static int Price();
    // The advice on the screen, or nothing.
    static const std::optional<Advice>& Shown() { return shown_; }
    // Hints bought since "Game" loaded.
    static int Bought() { return bought_; }

    // Button.
    void onHintClick();

    // A move was made, or the level is set up again or ends: the hand goes.
    static void Clear();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Whether the balance covers the price; if not, the not-enough-coins popup opens.
    bool CanPay() const;
    engine::Routine FindAndShow();

    static std::optional<Advice> shown_;
    static int bought_;
    engine::RoutineSlot search_;
    engine::CanvasGroup* fade_ = nullptr;
};

}  // namespace game
