/*
 * Drives two separate displays: clouds of pooled images that burst from the centre and fly to a
 * target, and a coin counter that follows the store's balance. SpawnCurrency gives every cloud a
 * shared record; the first element to arrive runs onHit, and the last one hides the label unless a
 * newer cloud is using it. Update polls the balance and starts Count when it changes, keeping the
 * number on display in counterShown_ so that an interrupted count goes on from there. Awake makes
 * the pool and the label, so it must run before a cloud is drawn.
 */
#include "kit/CurrencyCloudController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/StoreHooks.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "CurrencyCloudController";
constexpr engine::Color kLabelColor{1.0f, 0.8f, 0.2f, 1.0f};
constexpr float kTwoPi = 6.28318531f;

}  // namespace

// Shared by the callbacks of one cloud's elements, which keep it alive; latestCloud_ has to be
// locked to reach it and does not prolong its life.
struct CurrencyCloudController::Cloud {
    int remaining = 0;
    bool hit = false;
    std::function<void()> onHit;
};

void CurrencyCloudController::SpawnCurrency(engine::RectTransform* target, int count,
                                            const std::string& label, std::function<void()> onHit) {
    if (target == nullptr) {
        engine::Log::Warning(kLogSource, "SpawnCurrency without a target: granted at once");
    }
    // onHit still runs when there is nothing to fly, so what the caller does in it never depends
    // on the drawing.
    if (target == nullptr || count <= 0) {
        if (onHit) {
            onHit();
        }
        return;
    }
    auto cloud = std::make_shared<Cloud>();
    // The cap limits only the images. onHit is told no number, so a count above kMaxElements still
    // leads to a single call.
    cloud->remaining = std::min(count, kMaxElements);
    cloud->onHit = std::move(onHit);
    if (engine::GameObject* labelObject = label_.Get()) {
        labelObject->GetComponent<engine::Text>()->SetText(label);
        labelObject->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, cloudRadius + 40.0f});
    }
    SetLabelShown(true);
    // All clouds share one label, and the newest has just set its text. This marks which cloud may
    // hide it again.
    latestCloud_ = cloud;

    engine::Random& random = runtime().random();
    engine::TweenDriver& tweens = runtime().tweens();
    const engine::Vector2 centre = elements_->Area().size() * 0.5f;
    // The flight starts only after the burst, by which time the target may have been destroyed, so
    // the callbacks hold a reference they can test.
    const engine::Ref<engine::RectTransform> targetRef(target);
    // The tweens die with their element; the controller may be gone by the time one completes.
    const engine::Ref<CurrencyCloudController> self(this);
    const int drawn = cloud->remaining;
    for (int i = 0; i < drawn; ++i) {
        engine::GameObject& element = elements_->Take(currencySprite, elementSize);
        ++active_;
        engine::RectTransform* rect = element.GetComponent<engine::RectTransform>();
        rect->SetAnchoredPosition(centre);
        const float angle = random.Range(0.0f, kTwoPi);
        // The area within a radius grows with its square, so a plain random radius would crowd the
        // centre. With the root, a value of 0.25 gives half the radius, and that inner disc is a
        // quarter of the area.
        const float distance = cloudRadius * std::sqrt(random.Value());  // even over the disc
        const engine::Vector2 spot = centre + engine::Vector2(std::cos(angle), std::sin(angle)) * distance;
        // All elements burst together and are spread out only in flight: element i waits i times
        // flyInterval after its burst before it sets off.
        const float flyDelay = flyInterval * static_cast<float>(i);
        const engine::Ref<engine::GameObject> elementRef(element);
        tweens
            .Value(centre, spot, burstDuration,
                   [rect](const engine::Vector2& at) { rect->SetAnchoredPosition(at); })
            .SetEase(engine::Ease::OutBack)
            .SetTarget(element)
            .OnComplete([self, elementRef, targetRef, cloud, rect, flyDelay] {
                engine::GameObject* flying = elementRef.Get();
                if (!self || flying == nullptr) {
                    return;
                }
                // Read when the burst completes, so the flight begins where the element really is.
                const engine::Vector2 from = rect->anchoredPosition();
                // A target gone meanwhile (the store screen rebuilt): the elements end where they are.
                const engine::Vector2 to = targetRef ? self->elements_->CentreOf(*targetRef) : from;
                self->runtime()
                    .tweens()
                    .Value(from, to, self->flyDuration,
                           [rect](const engine::Vector2& at) { rect->SetAnchoredPosition(at); })
                    .SetDelay(flyDelay)
                    .SetEase(engine::Ease::InQuad)
                    .SetTarget(*flying)
                    .OnComplete([self, elementRef, cloud] {
                        // Done before the check on the controller, so an element that arrives
                        // after the controller has gone is still hidden.
                        if (engine::GameObject* arrived = elementRef.Get()) {
                            arrived->SetActive(false);
                        }
                        if (!self) {
                            return;
                        }
                        self->active_ = std::max(0, self->active_ - 1);
                        // The flag is set and the callback moved out before the call, so later
                        // elements of this cloud skip it and whatever it captured is released when
                        // this block ends.
                        if (!cloud->hit) {
                            cloud->hit = true;
                            std::function<void()> hit = std::move(cloud->onHit);
                            if (hit) {
                                hit();
                            }
                        }
                        // Counted down for every cloud, but an older one that finishes during a
                        // newer one leaves the label alone.
                        if (--cloud->remaining == 0 && self->latestCloud_.lock() == cloud) {
                            self->SetLabelShown(false);
                        }
                    });
            });
    }
}

engine::TweenHandle CurrencyCloudController::AddToCounter(engine::Text& text, int from, int to,
                                                          float seconds) {
    // Without a `shown` pointer the count is tied to the text alone and leaves the state of
    // Update's own counter untouched.
    return Count(text, from, to, seconds, nullptr);
}

std::string CurrencyCloudController::LabelText() const {
    const engine::GameObject* label = label_.Get();
    const engine::Text* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    // A hidden label gives an empty string, although its Text still stores the last cloud's words.
    return text != nullptr && label->activeSelf() ? text->storedText() : std::string();
}

void CurrencyCloudController::Awake() {
    elements_ = std::make_unique<FlyingImages>(gameObject(), "Currency");
    engine::RectTransform& rect = engine::CreateUIObject(scene(), "Label", &gameObject());
    rect.SetSizeDelta({240.0f, 52.0f});
    engine::Text& text = rect.gameObject().AddComponent<engine::Text>();
    text.SetFontName(engine::FontLibrary::kBold);
    text.SetFontSize(32);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(kLabelColor);
    text.SetRaycastTarget(false);
    label_ = &rect.gameObject();
    // Hidden until the first cloud is spawned.
    rect.gameObject().SetActive(false);
}

void CurrencyCloudController::Update() {
    const StoreHooks* hooks = counterText != nullptr ? runtime().services().Get<StoreHooks>() : nullptr;
    if (hooks == nullptr) {
        return;
    }
    const int balance = hooks->CoinsCount();
    // The first balance read is shown as it is; counting up to it from zero would look like a
    // gain.
    if (!counterFollowing_) {
        counterFollowing_ = true;
        counterShown_ = counterTarget_ = balance;
        counterText->SetText(std::to_string(balance));
    } else if (balance != counterTarget_) {
        // Compared with the goal and not with the number on display, or a running count would be
        // restarted each frame. If the balance goes from 100 to 250 and then to 300 while 180 is
        // showing, the new count runs from 180 to 300.
        counterTarget_ = balance;
        // Two counts at once would both write to the text and to counterShown_.
        counterCount_.Kill();
        counterCount_ = Count(*counterText, counterShown_, balance, kCounterSeconds, &counterShown_);
    }
}

engine::TweenHandle CurrencyCloudController::Count(engine::Text& text, int from, int to, float seconds,
                                                   int* shown) {
    // The text may be destroyed during the count, and when the tween is tied to the controller it
    // would not end with it, so each step tests this reference.
    engine::Ref<engine::Text> label(text);
    text.SetText(std::to_string(from));  // the tween's first step comes with the next frame
    // Tied to what it writes to: the text, and the controller when it keeps count here.
    const engine::Tracked& owner = shown != nullptr ? static_cast<const engine::Tracked&>(*this) : text;
    return runtime()
        .tweens()
        .Value(0.0f, 1.0f, seconds,
               [label, shown, from, to](float progress) {
                   // Counted in double from the progress: a float holds no balance past 2^24
                   // exactly, and rounds the largest ones past what an int can take. The
                   // default rounding mode rounds halves to the even neighbour.
                   const double value = from + (static_cast<double>(to) - from) * progress;
                   // From 100 to 250 at progress 0.5 gives 175; from 0 to 5 gives 2.5, which is
                   // shown as 2.
                   const int step = static_cast<int>(std::nearbyint(value));
                   if (shown != nullptr) {
                       *shown = step;
                   }
                   if (engine::Text* counter = label.Get()) {
                       counter->SetText(std::to_string(step));
                   }
               })
        .SetTarget(owner);
}

void CurrencyCloudController::SetLabelShown(bool shown) {
    if (engine::GameObject* label = label_.Get()) {
        label->SetActive(shown);
    }
}

}  // namespace kit
