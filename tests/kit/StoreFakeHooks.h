#pragma once
// The game side of the store for the kit's tests: a coin balance, a language, a spin count, and a
// count of the coins-for-video requests.

#include <memory>

#include "engine/Runtime.h"
#include "kit/StoreHooks.h"

namespace kit::testing {

class FakeStoreHooks final : public StoreHooks {
public:
    // Adds a fake to the runtime's services, where the store looks for its hooks.
    static FakeStoreHooks& Install(engine::Runtime& runtime) {
        auto hooks = std::make_unique<FakeStoreHooks>();
        FakeStoreHooks& installed = *hooks;
        runtime.services().Add<StoreHooks>(std::move(hooks));
        return installed;
    }

    int CoinsCount() const override { return coins; }
    void SpendCoins(int amount) override { coins -= amount; }
    platform::LanguageType Language() const override { return language; }
    int SpinnerCount() const override { return spins; }
    void ShowRewardedVideoForCoins() override { ++videoRequests; }

    int coins = 0;
    platform::LanguageType language = platform::LanguageType::Persian;
    int spins = 0;
    int videoRequests = 0;
};

}  // namespace kit::testing
