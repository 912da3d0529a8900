#pragma once
// The rewarded-video manager: plays a video and grants its RewardType when it was earned.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/SingleInstance.h"
#include "game/ads/RewardType.h"

namespace game {

class AppodealRewarded : public engine::SingleInstance<AppodealRewarded> {
public:
    static inline AppodealRewarded*& instance = singleInstance_;

    void ShowRewardedVideo(RewardType type);
};

}  // namespace game
