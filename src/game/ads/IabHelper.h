#pragma once
// The store the build targets (in-app billing helper).
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/SingleInstance.h"

namespace game {

class IabHelper : public engine::SingleInstance<IabHelper> {
public:
    static inline IabHelper*& Instance = singleInstance_;

    enum class MarketType { GooglePlay = 1, CafeBazaar = 2, Myket = 3, AppleStore = 4 };

    MarketType IabMarket = MarketType::CafeBazaar;
};

}  // namespace game
