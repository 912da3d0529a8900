#include "game/ads/RewardContext.h"

#include "engine/GameObject.h"
#include "game/core/GameController.h"
#include "game/level/LevelController.h"
#include "game/level/LoseEvent.h"

namespace game {

namespace {

bool SameLevel(int levelId, const kit::Level* level) {
    return GameController::CurrentLevelId() == levelId && LevelController::CurrentLevel == level;
}

bool IsUp(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

bool LoseOfferIsUp(RewardType type) {
    const LoseEvent* lose = LoseEvent::Instance;
    if (lose == nullptr || !IsUp(lose->LoseObject)) {
        return false;
    }
    // A replay of the level takes the video offer off the popup for good, so a popup that is up
    // again after a replay does not count.
    return IsUp(type == RewardType::GetMove ? lose->GetMove : lose->GetTime);
}

}  // namespace

RewardContext RewardContext::Capture(RewardType type) {
    RewardContext context;
    context.type_ = type;
    context.levelId_ = GameController::CurrentLevelId();
    context.level_ = LevelController::CurrentLevel;
    return context;
}

bool RewardContext::StillHolds(std::string* why) const {
    switch (type_) {
        case RewardType::Skip:
            if (!SameLevel(levelId_, level_) || GameController::StartStage() || GameController::WinStage() ||
                LevelController::IsLevelFinished()) {
                *why = "the level it was asked on is no longer in play";
                return false;
            }
            return true;
        case RewardType::Coin2x:
            // The level numbers advance as the win screen opens and stay until the next win, so
            // the same number on a win screen is the same win.
            if (!GameController::WinStage() || GameController::CurrentLevelId() != levelId_) {
                *why = "the win screen it was asked on has gone";
                return false;
            }
            return true;
        case RewardType::GetMove:
        case RewardType::GetTime:
            if (!SameLevel(levelId_, level_) || LevelController::IsLevelFinished() || !LoseOfferIsUp(type_)) {
                *why = "the lose popup it was asked on has gone";
                return false;
            }
            return true;
        case RewardType::None:
        case RewardType::ads:
            break;
    }
    return true;
}

}  // namespace game
