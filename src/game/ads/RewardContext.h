#pragma once
// Where a rewarded video was asked for, so that its grant can tell whether that place still
// exists. A video plays while the game is in the background and pays half a second after the
// game comes back, and by then the player may have moved on: a multiplied payout after the next
// level started would multiply a stale win and skip a level unplayed; extra moves after a replay
// or a skip after a win would act on a level that is no longer the one that asked.
//
//     RewardContext context = RewardContext::Capture(RewardType::Coin2x);  // at the request
//     if (std::string why; !context.StillHolds(&why)) { log why; grant nothing; }
//
// What must still hold, by reward:
//   Skip             the same level, in play (not on the start or win screen, not finished)
//   Coin2x           the win screen of the same win
//   GetMove/GetTime  the same level, unfinished, with its lose popup up and that offer on it
//   ads, None        nothing (free coins fit anywhere)

#include <string>

#include "game/ads/RewardType.h"

namespace kit {
class Level;
}

namespace game {

class RewardContext {
public:
    static RewardContext Capture(RewardType type);

    // False, with the reason in `why`, when the grant would act on another place than the one
    // the request came from.
    bool StillHolds(std::string* why) const;

    RewardType type() const { return type_; }

private:
    RewardType type_ = RewardType::None;
    int levelId_ = 0;                    // the player's level number at the request
    const kit::Level* level_ = nullptr;  // the level being played at the request
};

}  // namespace game
