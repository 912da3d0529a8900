#pragma once
// The level-end interstitial and house-ad manager, and the donation button it shows.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
}

namespace game {

class AppodealIntrestitialManager : public engine::SingleInstance<AppodealIntrestitialManager> {
public:
    static inline AppodealIntrestitialManager*& instance = singleInstance_;

    // Scene reference: the donation button, hidden at every level start.
    engine::GameObject* Donate = nullptr;

    void PrepareIntrestitial();
    void OnAdsClick();
};

}  // namespace game
