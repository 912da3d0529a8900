#pragma once
// The win screen's coins: they drop in from above the top of the screen one after another, land
// scattered over the middle of the screen, rest a moment, then fly to the coin counter and
// vanish there. A component on a UI object that covers the screen (its rectangle is where the
// coins fall); the coins are pooled images under it.
//
//     rain.target = &coinCounter;
//     rain.Rain(6, [this] { CreditCoins(); });   // 6 coins; the callback after the last arrives
//
// Each coin that reaches the counter plays the kit's coin sound and fires onCoinArrived. Rains may
// overlap: each call gathers on its own and calls its own callback once. A rain of no coins
// calls back at once; more than kMaxCoins coins draw kMaxCoins (the callback still comes once).
// Clear drops every coin without calling back (the level is left before the coins arrived).
// Everything runs on the game clock.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UIEvent.h"
#include "kit/FlyingImages.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace kit {

class CoinsRain : public engine::Component {
public:
    static constexpr int kMaxCoins = 200;

    // [Scene settings]
    engine::RectTransform* target = nullptr;  // the coin counter; without one coins fly off the top
    std::string coinSprite = "icon:coin";
    engine::Vector2 coinSize{40.0f, 40.0f};
    float dropInterval = 0.05f;  // between two coins starting to fall
    float fallDuration = 0.6f;
    float restDuration = 0.35f;
    float flyDuration = 0.5f;

    void Rain(int coins, std::function<void()> onGathered = {});
    void Clear();

    // Coins falling, resting or flying.
    int CoinsInFlight() const { return inFlight_; }
    bool IsRaining() const { return inFlight_ > 0; }
    engine::UIEvent<>& onCoinArrived() { return onCoinArrived_; }

protected:
    void Awake() override;

private:
    struct Batch {
        int remaining = 0;
        std::function<void()> onGathered;
    };

    void DropCoin(engine::GameObject& coin, const std::shared_ptr<Batch>& batch, float delay);
    void FlyCoin(engine::GameObject& coin, const std::shared_ptr<Batch>& batch);
    void CoinArrived(engine::GameObject& coin, const std::shared_ptr<Batch>& batch);

    std::unique_ptr<FlyingImages> coins_;
    engine::UIEvent<> onCoinArrived_;
    int inFlight_ = 0;
};

}  // namespace kit
