#pragma once
// The game's answer to what the skin store asks of it (kit::StoreHooks): the coin balance and
// spending, the language (the prize wheel is Persian only), the free spins on the spin badge and
// the coins-for-video button. The scene builder adds it to the runtime's services:
//
//     runtime.services().Add<kit::StoreHooks>(std::make_unique<game::StoreHooksImpl>());

#include "kit/StoreHooks.h"

namespace game {

class StoreHooksImpl : public kit::StoreHooks {
public:
    int CoinsCount() const override;
    void SpendCoins(int amount) override;
    // The game controller's language; its scene default (Persian) before there is one.
    platform::LanguageType Language() const override;
    int SpinnerCount() const override;
    void ShowRewardedVideoForCoins() override;
};

}  // namespace game
