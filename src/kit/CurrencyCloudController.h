#pragma once
// A burst of currency that flies to a counter: the elements pop out of the middle of the screen
// into a loose cloud under a label ("+20"), then stream to the target one after another. The hit
// action runs once, when the first element reaches the target, so the counter starts counting
// while the rest of the cloud arrives. A component on a UI object that covers the screen; the
// elements are pooled images under it, the label a Text child it makes.
//
//     cloud.SpawnCurrency(storeUI.GetCoinsButtonObject, 15, "+20", [&] {
//         cloud.AddToCounter(*storeUI.CoinsAmountText, balance, balance + 20);
//         ...
//     });
//
// Without a target the hit action runs at once, so whatever it grants is never lost. A cloud of
// no elements also calls back at once. A second cloud while one flies replaces the label and
// flies alongside. AddToCounter is the counter's animated add: the text counts from one number to
// another over game time, each step rounded to the nearest integer, ties to the even one.
//
// With `counterText` set, the controller also keeps that coin counter (the HUD's) equal to the
// player's balance, which it reads from the game every frame (kit/StoreHooks.h): it shows the
// balance at once on its first frame, and every later change counts up or down over
// kCounterSeconds, from whatever the counter shows at that moment.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tracked.h"
#include "engine/TweenHandle.h"
#include "kit/FlyingImages.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace kit {

class CurrencyCloudController : public engine::Component {
public:
    static constexpr int kMaxElements = 100;
    static constexpr float kCounterSeconds = 0.5f;

    // [Scene settings]
    std::string currencySprite = "icon:coin";
    engine::Vector2 elementSize{32.0f, 32.0f};
    float cloudRadius = 100.0f;
    float burstDuration = 0.35f;
    float flyDuration = 0.55f;
    float flyInterval = 0.04f;            // between two elements leaving the cloud
    engine::Text* counterText = nullptr;  // the coin counter that follows the balance

    void SpawnCurrency(engine::RectTransform* target, int count, const std::string& label,
                       std::function<void()> onHit);

    // Counts `text` from `from` to `to` over `seconds` of game time.
    engine::TweenHandle AddToCounter(engine::Text& text, int from, int to, float seconds = 0.5f);

    // Elements bursting or flying.
    int ActiveElements() const { return active_; }
    // The label of the latest cloud; "" once its elements have all arrived.
    std::string LabelText() const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Cloud;

    engine::TweenHandle Count(engine::Text& text, int from, int to, float seconds, int* shown);
    void SetLabelShown(bool shown);

    std::unique_ptr<FlyingImages> elements_;
    std::weak_ptr<Cloud> latestCloud_;
    bool counterFollowing_ = false;
    int counterShown_ = 0;   // the number on the counter now
    int counterTarget_ = 0;  // the balance it is counting to
    engine::TweenHandle counterCount_;
    engine::Ref<engine::GameObject> label_;
    int active_ = 0;
};

}  // namespace kit
