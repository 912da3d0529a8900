#pragma once
// What a rewarded video grants once it has been watched to the end. The numbers are the ones
// the ad callbacks carry; never renumber them.

namespace game {

enum class RewardType { None = 0, Skip = 1, ads = 2, Coin2x = 3, GetMove = 4, GetTime = 5 };

// The enumerator's own name, as the reward check's log line writes it.
constexpr const char* RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::None:
            return "None";
        case RewardType::Skip:
            return "Skip";
        case RewardType::ads:
            return "ads";
        case RewardType::Coin2x:
            return "Coin2x";
        case RewardType::GetMove:
            return "GetMove";
        case RewardType::GetTime:
            return "GetTime";
    }
    return "None";
}

}  // namespace game
