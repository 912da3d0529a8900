#include "game/ads/AppodealIntrestitial.h"

#include "engine/Runtime.h"

namespace game {

void AppodealIntrestitial::ShowIntrestitial() {
    // Shows nothing (see the header). Whatever it comes to show must first ask
    // GameController::IsAdRemoved, as every ad of the game does.
}

void AppodealIntrestitial::Start() {
    _showWithInterval = ShowIntrestitialAfterSecs > 0;
    if (ShowIntrestitialAfterSecs >= 1) {
        _showInterval = static_cast<float>(ShowIntrestitialAfterSecs);
    }
}

void AppodealIntrestitial::Update() {
    if (!_showWithInterval) {
        return;
    }
    _showInterval -= static_cast<float>(runtime().clock().deltaTime());
    if (_showInterval <= 0.0f) {
        ShowIntrestitial();
        _showWithInterval = false;
    }
}

}  // namespace game
