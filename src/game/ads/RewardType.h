#pragma once
// What a rewarded video grants once it has been watched to the end. The numbers are the ones
// the ad callbacks carry; never renumber them.

namespace game {

enum class RewardType { None = 0, Skip = 1, ads = 2, Coin2x = 3, GetMove = 4, GetTime = 5 };

}  // namespace game
