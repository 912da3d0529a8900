#pragma once
// The rewarded-video manager: plays a video and grants its RewardType when it was earned.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"
#include "game/ads/RewardType.h"

namespace game {

class AppodealRewarded : public engine::Component {
public:
    static AppodealRewarded* instance;
    static void ResetStatics();

    void ShowRewardedVideo(RewardType type);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
