#pragma once
// Sets the target frame rate at its first frame.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace game {

class SetFPS : public engine::Component {
public:
    int CustomFrames = 45;
};

}  // namespace game
