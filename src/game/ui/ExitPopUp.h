#pragma once
// The confirmation before quitting: Yes ends the program at once, No closes the popup. The game
// controller opens it from the back key.

#include "engine/Component.h"

namespace game {

class ExitPopUp : public engine::Component {
public:
    // Buttons.
    void onYesButton();
    void onNoButton();
};

}  // namespace game
