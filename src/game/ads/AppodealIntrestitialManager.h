#pragma once
// The level-end interstitial and house-ad manager, and the donation button it shows.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class AppodealIntrestitialManager : public engine::Component {
public:
    static AppodealIntrestitialManager* instance;
    static void ResetStatics();

    // Scene reference: the donation button, hidden at every level start.
    engine::GameObject* Donate = nullptr;

    void PrepareIntrestitial();
    void OnAdsClick();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
