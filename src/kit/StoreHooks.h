#pragma once
// What the skin store asks of the game. The kit cannot see the game's controller, so the game
// implements this interface and adds it to the runtime's services when it builds its scene:
//
//     runtime.services().Add<kit::StoreHooks>(std::make_unique<game::StoreHooksImpl>());
//
// The store looks it up each time it needs it, so a test can install a small fake. Without hooks
// the store logs an error, sells nothing (the balance reads as 0), opens no prize wheel and
// shows no video.

#include "platform/LanguageType.h"

namespace kit {

class StoreHooks {
public:
    virtual ~StoreHooks() = default;

    // The player's coin balance.
    virtual int CoinsCount() const = 0;
    // Takes `amount` coins off the balance; the store has checked the balance first.
    virtual void SpendCoins(int amount) = 0;
    // The selected language: the prize wheel opens only in Persian.
    virtual platform::LanguageType Language() const = 0;
    // Free spins of the prize wheel, shown on the store's spin badge.
    virtual int SpinnerCount() const = 0;
    // The store's coins-for-video button: the game shows a rewarded video that grants coins.
    virtual void ShowRewardedVideoForCoins() = 0;
};

}  // namespace kit
