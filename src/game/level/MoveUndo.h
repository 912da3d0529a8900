#pragma once
// Taking moves back on a level without a move or time limit: every move the player makes on this
// try is remembered (where its car stood, and the way it went), and the HUD's undo button takes
// the latest one back: the car drives back to where it stood, and a car that has left the lot
// comes back in along its line. Pressed again, it goes on back through the try's moves.
//
// It keeps its own count of the moves made on this try (`MovesMade`: each move counts one, each
// undo takes one away) and of the undos. Every set-up of a level, a replay and any placement of
// the cars (a car skin chosen mid-level) start the try over: the cars stand on their starting
// cells again, so there is nothing to take back.
//
// An undo waits for a quiet board, so it never races a car in motion: it is offered while board
// input is on, no tutorial runs, no car is driving, crashing or gliding back (a car on its way out
// may still be taken back), and at least one car is still on the lot: once the last one is
// heading out the win is under way, and a level won stays won.

#include <vector>

#include "engine/Math.h"
#include "engine/SingleInstance.h"
#include "engine/Tracked.h"

namespace engine {
class Button;
}
namespace kit {
class MovableController;
}

namespace game {

class MoveUndo : public engine::SingleInstance<MoveUndo> {
public:
    static inline MoveUndo*& instance = singleInstance_;

    // Scene setting: the HUD's undo button. Shown during play on a level without a limit,
    // dimmed and not pressable while there is nothing to take back.
    engine::Button* undoButton = nullptr;

    // Where a car stands as a swipe reaches it, taken just before the move.
    struct Standing {
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool driving = false;    // still on its way from an earlier move
        bool swipeable = false;  // the swipe can move it (not on its way out, not gliding back)
    };
    static Standing Before(const kit::MovableController& car);
    // A move just made of `car` (its direction already set), which stood as `before`.
    void Record(kit::MovableController& car, const Standing& before);

    bool CanUndo() const;
    // The undo button: the latest move goes back, when CanUndo.
    void Undo();
    // The try starts over: no moves to take back, none made, none undone.
    void Forget();

    int MovesMade() const { return movesMade_; }
    int UndoCount() const { return undoCount_; }
    int MovesToUndo() const { return static_cast<int>(history_.size()); }

protected:
    void Update() override;

private:
    struct Move {
        engine::Ref<kit::MovableController> car;
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Vector3 direction{0.0f};
        bool movedNothing = false;
    };
    // Just off the lot on the line `move` took its car out by: where a car that left comes back from.
    static engine::Vector3 OffTheLot(const kit::MovableController& car, const Move& move);
    void ShowButton();

    std::vector<Move> history_;
    int movesMade_ = 0;
    int undoCount_ = 0;
};

}  // namespace game
