#pragma once
// The popup that says the coins are not enough for extra moves or time. The extra-limit shop
// opens it; its close button hides it again.

#include "engine/Component.h"

namespace game {

class noCoin : public engine::Component {
public:
    // Close button.
    void onclose();
};

}  // namespace game
