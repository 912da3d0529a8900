/*
 * Forwards the skin store's requests to the game and keeps no state of its own. The coin and spin
 * calls go to static GameController functions, while the language and the rewarded video go
 * through an instance that may be null.
 */
#include "game/core/StoreHooksImpl.h"

#include "game/ads/AppodealRewarded.h"
#include "game/core/GameController.h"

namespace game {

int StoreHooksImpl::CoinsCount() const {
    return GameController::CoinsCount();
}

void StoreHooksImpl::SpendCoins(int amount) {
    GameController::SpendCoins(amount);
}

platform::LanguageType StoreHooksImpl::Language() const {
    return GameController::instance != nullptr ? GameController::instance->Language()
                                               : platform::LanguageType::Persian;
}

int StoreHooksImpl::SpinnerCount() const {
    return GameController::SpinnerCount();
}

void StoreHooksImpl::ShowRewardedVideoForCoins() {
    // With no rewarded-ads object the request is dropped and the caller is not told.
    if (AppodealRewarded::instance != nullptr) {
        AppodealRewarded::instance->ShowRewardedVideo(RewardType::ads);
    }
}

}  // namespace game
