#pragma once
// The part of the `state` line about stars and hints: the par of the level being played, the
// moves made on this try, the stars of the win on the screen and the best stars saved for each
// level; and the hint button's price, the advice on the screen and the hints bought.
//
//     "stars": {"par": 5, "movesUsed": 6, "won": 2, "best": [3, 0, 2]},
//     "hint": {"price": 20, "shown": true, "car": 1, "placement": 3, "direction": "Forward",
//              "swipe": "Right", "bought": 1}

#include <nlohmann/json.hpp>

namespace app {

// The members above, to merge into the state line.
nlohmann::ordered_json StarsAndHint();

}  // namespace app
