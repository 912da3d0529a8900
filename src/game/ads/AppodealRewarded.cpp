#include "game/ads/AppodealRewarded.h"

#include "engine/StaticResets.h"

namespace game {

AppodealRewarded* AppodealRewarded::instance = nullptr;

void AppodealRewarded::ResetStatics() {
    instance = nullptr;
}

void AppodealRewarded::ShowRewardedVideo(RewardType /*type*/) {}

void AppodealRewarded::Awake() {
    instance = this;
    engine::StaticResets::Register(&AppodealRewarded::ResetStatics);
}

void AppodealRewarded::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
