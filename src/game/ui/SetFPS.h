#pragma once
// The game's frame rate: at its first frame it turns vertical sync off and asks for CustomFrames
// frames a second (30 when CustomFrames is 0 or less) through the run's engine::FrameRate, which
// the window loop obeys. A steady rate below the display's refresh spares a phone's battery.

#include "engine/Component.h"

namespace game {

class SetFPS : public engine::Component {
public:
    static constexpr int kFallbackFrames = 30;

    int CustomFrames = 45;

    void Start() override;
};

}  // namespace game
