/*
 * Keeps a history of car moves and takes back the newest one on request. Before captures how a car
 * stands ahead of a swipe, and Record combines that with the car's direction into one entry. Undo
 * pops an entry, lists the car again if it had left, and has it drive back to where it stood.
 * Update keeps the button in step with CanUndo, the same test that guards Undo. Forget empties the
 * history when the spawner places the cars anew.
 */
#include "game/level/MoveUndo.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameController.h"
#include "game/level/Hint.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/TutorialController.h"
#include "game/level/UITouchHandler.h"
#include "kit/GameAudioController.h"
#include "kit/Level.h"
#include "kit/MovableController.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kDimmedAlpha = 0.4f;
// How far past the lot's edge, beyond half the car, a car that left comes back from.
constexpr float kComeBackMargin = 1.0f;

bool IsUnlimitedPlay() {
    const LevelController* level = LevelController::instance;
    return level != nullptr && LevelController::CurrentLevel != nullptr && !level->MoveLimit &&
           !level->TimeLimit && !LevelController::IsLevelFinished() && !GameController::StartStage() &&
           !GameController::WinStage();
}

// A car still driving, crashing or gliding back; a car on its way out counts as quiet.
bool IsInMotion(const kit::MovableController& car) {
    return !car.IsFinishing() && (car.IsMoving() || car.IsInCollisionBump() || car.IsDrivingBack());
}

}  // namespace

MoveUndo::Standing MoveUndo::Before(const kit::MovableController& car) {
    return {car.transform().Position(), car.transform().Rotation(), car.IsMoving(),
            !car.IsFinishing() && !car.IsDrivingBack()};
}

void MoveUndo::Record(kit::MovableController& car, const Standing& before) {
    // A swipe on a car that was leaving or gliding back is still recorded and counted, but marked
    // so that undoing it moves no car.
    Move move{&car, before.position, before.rotation, car.Direction(), !before.swipeable};
    if (before.driving) {
        // Swiped again on its way: it goes back to where it last stood, not to a place mid-drive.
        const auto last = std::find_if(history_.rbegin(), history_.rend(),
                                       [&car](const Move& earlier) { return earlier.car.Get() == &car; });
        if (last != history_.rend()) {
            move.position = last->position;
            move.rotation = last->rotation;
        }
    }
    history_.push_back(move);
    ++movesMade_;
}

bool MoveUndo::CanUndo() const {
    // A running bounce-out empties the car list when it ends, so no car may be put back into it.
    // With no car left that isn't heading out, undo is refused even if moves remain.
    if (history_.empty() || !IsUnlimitedPlay() || LevelController::isReplaying ||
        LevelObjectsSpawner::IsHidingCars() || !UITouchHandler::Enabled() || TutorialController::Active() ||
        LevelObjectsSpawner::InMapCars() == 0) {
        return false;
    }
    return std::none_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                        [](const auto& car) { return car.Get() != nullptr && IsInMotion(*car); });
}

void MoveUndo::Undo() {
    if (!CanUndo()) {
        return;
    }
    // The entry is copied, as a reference to it would dangle after pop_back.
    const Move move = history_.back();
    history_.pop_back();
    --movesMade_;
    ++undoCount_;
    // The advice was for the board before the move taken back.
    Hint::Clear();
    if (auto* audio = kit::GameAudioController::Find(scene()); audio != nullptr) {
        audio->PlayButton();
    }
    kit::MovableController* car = move.car.Get();
    // The counts have already changed here, so an entry whose car is gone is still used up.
    if (car == nullptr || move.movedNothing) {
        return;
    }
    // This is asked before ReturnCar, which lists the car and would make the answer false.
    const bool left = !LevelObjectsSpawner::IsListed(*car);
    if (left) {
        LevelObjectsSpawner::ReturnCar(*car);
    }
    const engine::Vector3 from =
        left || car->IsFinishing() ? OffTheLot(*car, move) : car->transform().Position();
    car->DriveBack(from, move.position, move.rotation);
}

void MoveUndo::Forget() {
    history_.clear();
    movesMade_ = 0;
    undoCount_ = 0;
}

void MoveUndo::Update() {
    ShowButton();
}

engine::Vector3 MoveUndo::OffTheLot(const kit::MovableController& car, const Move& move) {
    const kit::Level* level = LevelController::CurrentLevel;
    const engine::Vector2 lot =
        level != nullptr ? engine::Vector2(level->Size().x, level->Size().y) : engine::Vector2(0.0f);
    // Half the car's length plus the margin: a size of 4 gives 2 + 1 = 3, so on a lot 10 wide the
    // car starts at x = 13 or x = -3. Only the axis of travel changes; with no direction the
    // standing place is returned.
    const float reach =
        (car.Data() != nullptr ? static_cast<float>(car.Data()->MovableObject().Size().y) * 0.5f : 0.0f) +
        kComeBackMargin;
    engine::Vector3 at = move.position;
    if (move.direction.x != 0.0f) {
        at.x = move.direction.x > 0.0f ? lot.x + reach : -reach;
    } else if (move.direction.z != 0.0f) {
        at.z = move.direction.z > 0.0f ? lot.y + reach : -reach;
    }
    return at;
}

void MoveUndo::ShowButton() {
    if (undoButton == nullptr) {
        return;
    }
    engine::GameObject& button = undoButton->gameObject();
    // Outside unlimited play the button disappears; while undo is only briefly impossible it stays
    // visible but dimmed.
    button.SetActive(IsUnlimitedPlay());
    const bool can = CanUndo();
    undoButton->SetInteractable(can);
    if (auto* group = button.GetComponent<engine::CanvasGroup>(); group != nullptr) {
        group->SetAlpha(can ? 1.0f : kDimmedAlpha);
    }
}

}  // namespace game
