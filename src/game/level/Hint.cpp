/*
 * Sells one hint at a time. A press passes the refusal and balance checks, then a routine waits
 * for the cars to rest, reads the board, solves it and points at the first move. The game goes on
 * during that wait, so the routine repeats both checks before it charges. The advice and the
 * bought count are static, while the routine sits in the instance's slot; Clear drops the advice
 * and any pending search together.
 */
#include "game/level/Hint.h"

#include <cstddef>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/Targetpanel.h"
#include "game/level/TutorialController.h"
#include "game/level/UITouchHandler.h"
#include "kit/Level.h"
#include "kit/LevelBoard.h"
#include "kit/LiveBoard.h"
#include "solver/Solver.h"

namespace game {

namespace {

constexpr const char* kLogSource = "Hint";

// Why a hint cannot be given now, or nullptr when it can.
const char* WhyNotNow() {
    const LevelController* level = LevelController::instance;
    if (level == nullptr || LevelController::CurrentLevel == nullptr || GameController::StartStage() ||
        GameController::WinStage() || LevelController::IsLevelFinished() || LevelController::isReplaying ||
        !UITouchHandler::Enabled()) {
        return "the level is not in play";
    }
    // A count refuses the hint only when its flag is set, so a zero count on a level without that
    // limit does not matter.
    if ((level->MoveLimit && level->MoveCount == 0) || (level->TimeLimit && level->TimeCount <= 0)) {
        return "no move or time is left";
    }
    if (TutorialController::Active()) {
        return "the tutorial shows the way";
    }
    if (Hint::Shown().has_value()) {
        return "a hint is shown already";
    }
    return nullptr;
}

// Without a level this is false, so the wait in FindAndShow runs out instead of reading a null
// level.
bool CarsAtRest() {
    return LevelController::CurrentLevel != nullptr &&
           kit::CarsAtRest(*LevelController::CurrentLevel, LevelObjectsSpawner::movables);
}

}  // namespace

std::optional<Hint::Advice> Hint::shown_;
int Hint::bought_ = 0;

void Hint::ResetStatics() {
    shown_.reset();
    bought_ = 0;
}

int Hint::Price() {
    return GameController::instance != nullptr ? GameController::instance->GetHintPrice : 0;
}

void Hint::onHintClick() {
    if (const char* why = WhyNotNow(); why != nullptr) {
        engine::Log::Info(kLogSource, std::string("no hint: ") + why);
        return;
    }
    // A second press neither restarts the wait nor queues another purchase.
    if (search_.IsRunning()) {
        return;  // the one asked for comes once the cars stand still
    }
    // Checked before the wait so that the popup answers the press at once.
    if (!CanPay()) {
        return;
    }
    search_.Start(*this, FindAndShow());
}

void Hint::Clear() {
    if (instance != nullptr) {
        // Stopping the search costs the player nothing: the routine spends only after its one
        // wait, with no other pause before the coins go.
        instance->search_.Stop();
    }
    if (shown_.has_value()) {
        shown_.reset();
        TutorialController::HideHint();
    }
}

void Hint::Awake() {
    engine::StaticResets::Register(&Hint::ResetStatics);
}

void Hint::Start() {
    Targetpanel::WriteLabel(PriceText, std::to_string(Price()));
    fade_ = gameObject().GetComponent<engine::CanvasGroup>();
    if (fade_ == nullptr) {
        fade_ = &gameObject().AddComponent<engine::CanvasGroup>();
    }
}

void Hint::Update() {
    if (fade_ == nullptr) {
        return;
    }
    // The button stays opaque while a search waits for the cars, since that press has been
    // accepted.
    const bool available = WhyNotNow() == nullptr || search_.IsRunning();
    fade_->SetAlpha(available ? 1.0f : kUnavailableAlpha);
}

bool Hint::CanPay() const {
    if (GameController::CoinsCount() >= Price()) {
        return true;
    }
    if (PopUpNoCoin != nullptr) {
        PopUpNoCoin->SetActive(true);
    }
    return false;
}

engine::Routine Hint::FindAndShow() {
    // The wait runs to its end only when the cars never came to rest.
    if (co_await engine::CancelIf(engine::WaitSeconds(kRestWait), [] { return CarsAtRest(); })) {
        engine::Log::Info(kLogSource, "no hint: the cars did not come to rest");
        co_return;
    }
    // The level may have ended, or the last move or second gone, while the cars were driving.
    if (const char* why = WhyNotNow(); why != nullptr) {
        engine::Log::Info(kLogSource, std::string("no hint: ") + why);
        co_return;
    }
    const kit::LiveBoard live =
        kit::ReadLiveBoard(*LevelController::CurrentLevel, LevelObjectsSpawner::movables);
    if (!live.error.empty()) {
        engine::Log::Warning(kLogSource, "no hint: " + live.error);
        co_return;
    }
    solver::SolveLimits limits;
    limits.maxStates = kMaxSearchStates;
    const solver::SolveResult result = solver::Solve(live.board, limits);
    // A board that counts as solved with no moves has nothing to advise, and front() on an empty
    // list would be undefined.
    if (!result.Solved() || result.moves.empty()) {
        engine::Log::Info(kLogSource, std::string("no hint: the search found no move (") +
                                          solver::ToString(result.status) + ")");
        co_return;
    }
    const solver::Move move = result.moves.front();
    // The move's car index counts in the list read together with this board, so both must come
    // from the same `live`.
    kit::MovableController* car = live.cars[static_cast<std::size_t>(move.carIndex)];
    const kit::SwipeDirection swipe = kit::SwipeOf(live.board, move);
    if (!CanPay()) {
        co_return;  // coins spent while the cars came to rest
    }
    // If the hand cannot be shown, the routine ends here with no coins spent.
    if (car == nullptr || !TutorialController::ShowHint(*car, swipe)) {
        co_return;
    }
    GameController::SpendCoins(Price());
    ++bought_;
    // Once this is set, WhyNotNow refuses further hints until Clear or ResetStatics empties it.
    shown_ = Advice{move, swipe, car};
    engine::Log::Info(kLogSource, "hint: car " + solver::ToString(move) + ", swipe " + kit::ToString(swipe));
}

}  // namespace game
