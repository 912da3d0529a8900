#pragma once
// The bottom banner, refreshed at every level start.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace game {

class AppodealBanner : public engine::Component {
public:
    static AppodealBanner* instance;
    static void ResetStatics();

    void LoadBanner();
    void LoadAppoBanner();
    void InitAdiveryBanner();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
