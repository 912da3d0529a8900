/*
 * Takes each coin through a chain of tweens: DropCoin starts the fall, its completion starts the
 * rest, the rest ends in FlyCoin and the flight ends in CoinArrived. The coins of one call share a
 * Batch, kept alive by their callbacks, and the one that brings its count to zero triggers
 * onGathered; inFlight_ counts the coins of all calls together. Awake makes the pool, so it must
 * run before coins are rained or cleared.
 */
#include "kit/CoinsRain.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "kit/GameAudioController.h"

namespace kit {

namespace {

// Where the coins land, as fractions of the rain's height: the middle of the screen, clear of
// the win panel's buttons below and the counter above.
constexpr float kLandLow = 0.38f;
constexpr float kLandHigh = 0.72f;

}  // namespace

void CoinsRain::Rain(int coins, std::function<void()> onGathered) {
    if (coins <= 0) {
        if (onGathered) {
            onGathered();
        }
        return;
    }
    auto batch = std::make_shared<Batch>();
    // Counts coins drawn and not coins asked for: a rain of 500 is gathered when its 200th coin
    // arrives.
    batch->remaining = std::min(coins, kMaxCoins);
    batch->onGathered = std::move(onGathered);
    // Kept apart from `remaining`, which CoinArrived counts down.
    const int drawn = batch->remaining;
    for (int i = 0; i < drawn; ++i) {
        engine::GameObject& coin = coins_->Take(coinSprite, coinSize);
        ++inFlight_;
        DropCoin(coin, batch, dropInterval * static_cast<float>(i));
    }
}

void CoinsRain::Clear() {
    engine::TweenDriver& tweens = runtime().tweens();
    for (engine::GameObject* coin : coins_->Objects()) {
        // The falls, rests and flights are tied to the coin and the shrinking in FlyCoin works on
        // its transform, so both are killed. A surviving completion would carry on the chain and
        // count the coin as arrived.
        tweens.KillTweensOf(*coin);
        tweens.KillTweensOf(coin->transform());
        coin->SetActive(false);
    }
    inFlight_ = 0;
}

void CoinsRain::Awake() {
    coins_ = std::make_unique<FlyingImages>(gameObject(), "Coin");
}

void CoinsRain::DropCoin(engine::GameObject& coin, const std::shared_ptr<Batch>& batch, float delay) {
    engine::Random& random = runtime().random();
    const engine::Vector2 area = coins_->Area().size();
    // The max keeps the range from turning round when the area is narrower than two coins: with 40
    // wide coins and an area of 60, x is 40.
    const float x = random.Range(coinSize.x, std::max(coinSize.x, area.x - coinSize.x));
    const engine::Vector2 start{x, area.y + coinSize.y};
    // y grows upwards, so in an area 960 high the coins land between about 365 and 691.
    const engine::Vector2 land{x, random.Range(area.y * kLandLow, area.y * kLandHigh)};
    engine::RectTransform* rect = coin.GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(start);
    // The tweens die with their coin; the rain itself may be gone by the time one completes.
    const engine::Ref<engine::GameObject> coinRef(coin);
    const engine::Ref<CoinsRain> self(this);
    runtime()
        .tweens()
        .Value(start, land, fallDuration,
               [rect](const engine::Vector2& at) { rect->SetAnchoredPosition(at); })
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(coin)
        .OnComplete([self, coinRef, batch] {
            CoinsRain* rain = self.Get();
            engine::GameObject* landed = coinRef.Get();
            if (rain == nullptr || landed == nullptr) {
                return;
            }
            // Tied to the coin like the fall, so Clear can also stop a coin that is resting.
            rain->runtime()
                .tweens()
                .DelayedCall(rain->restDuration,
                             [self, coinRef, batch] {
                                 if (self && coinRef) {
                                     self->FlyCoin(*coinRef, batch);
                                 }
                             })
                .SetTarget(*landed);
        });
}

void CoinsRain::FlyCoin(engine::GameObject& coin, const std::shared_ptr<Batch>& batch) {
    engine::RectTransform* rect = coin.GetComponent<engine::RectTransform>();
    const engine::Vector2 from = rect->anchoredPosition();
    // Without a counter the coin keeps its x and leaves one coin height above the area.
    const engine::Vector2 to = target != nullptr
                                   ? coins_->CentreOf(*target)
                                   : engine::Vector2{from.x, coins_->Area().size().y + coinSize.y};
    const engine::Ref<engine::GameObject> coinRef(coin);
    const engine::Ref<CoinsRain> self(this);
    engine::TweenDriver& tweens = runtime().tweens();
    tweens.ScaleLocal(coin.transform(), engine::Vector3(0.6f), flyDuration).SetEase(engine::Ease::InQuad);
    tweens.Value(from, to, flyDuration, [rect](const engine::Vector2& at) { rect->SetAnchoredPosition(at); })
        .SetEase(engine::Ease::InQuad)
        .SetTarget(coin)
        .OnComplete([self, coinRef, batch] {
            if (self && coinRef) {
                self->CoinArrived(*coinRef, batch);
            }
        });
}

void CoinsRain::CoinArrived(engine::GameObject& coin, const std::shared_ptr<Batch>& batch) {
    coin.SetActive(false);
    // Lowered before the event and the callback, so on the last coin in flight both already see
    // IsRaining() as false.
    inFlight_ = std::max(0, inFlight_ - 1);
    if (GameAudioController* audio = GameAudioController::Find(scene())) {
        audio->PlayCoin();
    }
    onCoinArrived_.Invoke();
    if (--batch->remaining == 0 && batch->onGathered) {
        // Moved out first: the callback may start another rain.
        std::function<void()> onGathered = std::move(batch->onGathered);
        onGathered();
    }
}

}  // namespace kit
