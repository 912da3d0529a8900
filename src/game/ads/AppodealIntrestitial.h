#pragma once
// A one-shot countdown: ShowIntrestitialAfterSecs seconds of game time after its first frame it
// calls ShowIntrestitial once. What that should show was never settled, so it shows nothing.
// The level-end interstitials are AppodealIntrestitialManager's.

#include "engine/Component.h"

namespace game {

class AppodealIntrestitial : public engine::Component {
public:
    // Set in the scene; 0 or below: no countdown.
    int ShowIntrestitialAfterSecs = 0;

    void ShowIntrestitial();
    bool IsCountingDown() const { return _showWithInterval; }

protected:
    void Start() override;
    void Update() override;

private:
    bool _showWithInterval = false;
    float _showInterval = 0.0f;  // seconds left
};

}  // namespace game
