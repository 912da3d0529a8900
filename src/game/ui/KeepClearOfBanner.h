#pragma once
// On a screen-space canvas of its own (the store's screen), keeps the canvas's bottom pieces
// above a banner along the bottom of the screen, every frame (game::BannerLift).

#include "engine/Component.h"
#include "game/ui/BannerLift.h"

namespace game {

class KeepClearOfBanner : public engine::Component {
public:
    BannerLift lift;

protected:
    void Start() override { Update(); }
    void Update() override;
};

}  // namespace game
