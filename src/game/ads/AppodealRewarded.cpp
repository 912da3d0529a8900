#include "game/ads/AppodealRewarded.h"

namespace game {

void AppodealRewarded::ShowRewardedVideo(RewardType /*type*/) {}

}  // namespace game
