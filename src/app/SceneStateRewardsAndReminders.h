#pragma once
// The part of the `state` line about what the game keeps for the player outside play: the gift
// codes of the current configuration already redeemed on this device, and the reminder
// notifications as the schedule recorded them (earliest first), each with its delay in whole
// minutes from the moment it was scheduled, so that the line does not follow the wall clock.
//
//     "giftCodes": {"redeemed": ["B"]},
//     "notifications": [{"title": "The cars are waiting!", "text": "...", "inMinutes": 1440}]

#include <nlohmann/json.hpp>

namespace app {

class GameSession;

// The members above, to merge into the state line.
nlohmann::ordered_json RewardsAndReminders(GameSession& session);

}  // namespace app
