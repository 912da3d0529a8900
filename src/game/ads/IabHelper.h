#pragma once
// The store the build targets (in-app billing helper).
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace game {

class IabHelper : public engine::Component {
public:
    static IabHelper* Instance;
    static void ResetStatics();

    enum class MarketType { GooglePlay = 1, CafeBazaar = 2, Myket = 3, AppleStore = 4 };

    MarketType IabMarket = MarketType::CafeBazaar;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
