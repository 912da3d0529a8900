/*
 * Plays full-screen ads and banners over the game and is moved on by Frame. Each Frame queues the
 * timers that are due, advances the ad on show, which may queue its finished and closed callbacks,
 * delivers the queue and then lays the overlay out again. A close request, whether from the
 * button, the back key or CloseFullScreen, only sets closeRequested_; AdvanceShowing acts on it.
 * banners_ and the overlay's banners share one order, which TakePointer relies on, so whatever
 * changes banners_ calls Layout at once.
 */
#include "services/SimulatedAdDevice.h"

#include <algorithm>

#include "engine/GameClock.h"
#include "engine/GuardedCall.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/input/ScreenMetrics.h"

namespace services {

namespace {

constexpr const char* kSource = "SimulatedAds";

// A phone banner is 50 points tall (320 wide when not the full width) on a screen whose shorter
// side is 360 points; the overlay keeps that proportion at any size.
constexpr float kBannerHeightPerShorterSide = 50.0f / 360.0f;
constexpr float kNarrowBannerWidthPerShorterSide = 320.0f / 360.0f;
constexpr float kCloseButtonPerShorterSide = 0.12f;
constexpr float kCloseMarginPerShorterSide = 0.04f;

const char* TypeName(engine::AdOverlay::Kind kind) {
    return kind == engine::AdOverlay::Kind::RewardedVideo ? "rewarded" : "interstitial";
}

}  // namespace

SimulatedAdDevice::SimulatedAdDevice(engine::Runtime& runtime, engine::AdOverlay& overlay,
                                     AdSimulationSettings settings)
    : runtime_(runtime), overlay_(overlay), settings_(std::move(settings)) {}

void SimulatedAdDevice::Queue(std::string name, std::function<void()> deliver) {
    queue_.push_back({std::move(name), std::move(deliver)});
}

// The countdown starts with the next Frame, which takes off its full length. A delay of 0 is
// delivered in that same Frame, because timers are advanced before the queue is.
void SimulatedAdDevice::After(double seconds, std::string name, std::function<void()> deliver) {
    timers_.push_back({seconds, {std::move(name), std::move(deliver)}});
}

bool SimulatedAdDevice::StartFullScreen(FullScreenAd ad) {
    if (showing_) {
        return false;
    }
    records_.push_back({TypeName(ad.kind), ad.network, ad.placement, "showing"});
    // Queued, so the game runs on until the next delivery. An ad of 0 seconds may close before
    // that, which is why showing_ is checked; pause, closed and resume still arrive in this order.
    Queue("pause", [this] {
        runtime_.SetApplicationPaused(true);
        if (showing_) {
            showing_->inBackground = true;
        }
    });
    // Taken out first, so nothing is read from `ad` after the move below.
    const double seconds = ad.seconds;
    // The last value is the index of the record just added. It stays right while the ad shows,
    // because records_ only grows.
    showing_ = Showing{std::move(ad), seconds, 0.0, false, false, records_.size() - 1};
    // Drops a request made while no ad was showing, which would otherwise close this one on its
    // first frame.
    closeRequested_ = false;
    // Puts the close button in place now, so a press that comes before the next Frame can hit it.
    Layout();
    return true;
}

const std::string& SimulatedAdDevice::FullScreenNetwork() const {
    // Gives the reference something to point to when no ad shows. Otherwise it leads into showing_
    // and is good only until that ad closes.
    static const std::string none;
    return showing_ ? showing_->ad.network : none;
}

SimulatedAdDevice::BannerId SimulatedAdDevice::AddBanner(std::string network, bool atTop, BannerWidth width,
                                                         std::function<void()> onClick) {
    // Ids count up from 1 and are not used again, so removing an old id cannot hit a newer banner.
    const BannerId id = nextBanner_++;
    banners_.push_back({id, std::move(network), atTop, width, std::move(onClick)});
    Layout();
    return id;
}

void SimulatedAdDevice::RemoveBanner(BannerId id) {
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(),
                                  [id](const Banner& banner) { return banner.id == id; }),
                   banners_.end());
    Layout();
}

void SimulatedAdDevice::Record(AdShowRecord record) {
    records_.push_back(std::move(record));
}

std::vector<AdShowRecord> SimulatedAdDevice::TakeRecords() {
    // A copy of the part not yet handed out. An ad taken while "showing" is not handed out again
    // when it closes; its final outcome is then found through records().
    std::vector<AdShowRecord> taken(records_.begin() + static_cast<std::ptrdiff_t>(taken_), records_.end());
    taken_ = records_.size();
    return taken;
}

void SimulatedAdDevice::Frame() {
    const double seconds = runtime_.frameSeconds();
    AdvanceTimers(seconds);
    AdvanceShowing(seconds);
    // Comes after both advances, so a timer that ran out and the callbacks of an ad that just
    // closed arrive in this same frame.
    Deliver();
    // The ad stays in front: a window that lost and regained its focus meanwhile does not bring
    // the game back under it.
    if (showing_ && showing_->inBackground && !runtime_.applicationPaused()) {
        runtime_.SetApplicationPaused(true);
    }
    Layout();
}

bool SimulatedAdDevice::TakePointer(const engine::RawPointerEvent& event) {
    if (showing_) {
        // The ad covers the whole screen: every event is its own, and only its button does anything.
        if (event.phase == engine::PointerPhase::Down &&
            overlay_.fullScreen.closeButton.Contains(event.position)) {
            closeRequested_ = true;
        }
        return true;
    }
    // A banner takes the presses that begin on it, with their moves and release; a press that
    // began on the game stays the game's wherever it goes.
    if (bannerPress_) {
        // The release ends the press but is still taken, so the game does not see a release
        // without its press.
        bannerPress_ = event.phase != engine::PointerPhase::Up;
        return true;
    }
    if (event.phase != engine::PointerPhase::Down) {
        return false;
    }
    // Pairs the rectangles on screen with the banners by index; the second bound keeps the lookup
    // inside banners_.
    for (std::size_t index = 0; index < overlay_.banners.size() && index < banners_.size(); ++index) {
        if (overlay_.banners[index].rect.Contains(event.position)) {
            bannerPress_ = true;
            if (banners_[index].onClick) {
                banners_[index].onClick();
            }
            return true;
        }
    }
    return false;
}

bool SimulatedAdDevice::TakeKey(engine::Key key) {
    if (!showing_) {
        return false;
    }
    // Before the countdown ends, the back key is swallowed without effect.
    if (key == engine::Key::Back && showing_->finished) {
        closeRequested_ = true;
    }
    return true;
}

void SimulatedAdDevice::AdvanceTimers(double seconds) {
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        it->secondsLeft -= seconds;
        // Frame times add up with rounding: a timer of 1 second has about 1.4e-16 left after ten
        // frames of 0.1. The tolerance lets such a remainder count as elapsed instead of costing
        // another frame.
        if (it->secondsLeft <= engine::GameClock::kTimeTolerance) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // Timers due in the same frame are queued in the order they were started, not by which ran out
    // first.
    for (Timer& timer : due) {
        queue_.push_back(std::move(timer.pending));
    }
}

void SimulatedAdDevice::AdvanceShowing(double seconds) {
    if (!showing_) {
        return;
    }
    Showing& showing = *showing_;
    showing.watched += seconds;
    showing.secondsLeft = std::max(0.0, showing.secondsLeft - seconds);
    // The finished flag lets this happen once per ad. The callback is queued before Close can
    // queue its own, so the game hears "finished" before "closed".
    if (!showing.finished && showing.secondsLeft <= engine::GameClock::kTimeTolerance) {
        showing.finished = true;
        showing.secondsLeft = 0.0;
        if (showing.ad.onFinished) {
            Queue(showing.ad.finishedCallbackName, showing.ad.onFinished);
        }
    }
    // An early viewer leaves at `earlyCloseSeconds`, or at the end of an ad shorter than that.
    using Viewer = AdSimulationSettings::Close;
    // With earlyCloseSeconds at 5, a 15-second ad is left at 5 seconds and a 3-second one at 3.
    // Under another close setting, the ad stays until closeRequested_ is set.
    const bool viewerCloses = (settings_.close == Viewer::AtEnd && showing.finished) ||
                              (settings_.close == Viewer::Early &&
                               (showing.finished || showing.watched + engine::GameClock::kTimeTolerance >=
                                                        settings_.earlyCloseSeconds));
    if (closeRequested_ || viewerCloses) {
        Close();
    }
}

// Needs an ad on show. It moves the ad out of showing_ and empties it, so the caller's reference
// to it must not be used afterwards.
void SimulatedAdDevice::Close() {
    Showing showing = std::move(*showing_);
    showing_.reset();
    closeRequested_ = false;
    const bool rewarded = showing.ad.kind == engine::AdOverlay::Kind::RewardedVideo;
    // Only a rewarded ad tells "watched" from "closed early"; an interstitial ends as "closed"
    // even after its full countdown.
    records_[showing.record].outcome = !rewarded ? "closed" : showing.finished ? "watched" : "closed early";
    if (showing.ad.onClosed) {
        // The lambda holds its own callback and flag, because `showing` is gone by the time it is
        // delivered.
        Queue(showing.ad.closedCallbackName, [onClosed = std::move(showing.ad.onClosed),
                                              finished = showing.finished] { onClosed(finished); });
    }
    // Queued last, so the game hears the result while it is still paused.
    Queue("resume", [this] { runtime_.SetApplicationPaused(false); });
}

void SimulatedAdDevice::Deliver() {
    // What a delivery queues waits for the next frame, as a network's next message would.
    std::vector<Pending> delivering;
    delivering.swap(queue_);
    for (Pending& pending : delivering) {
        // Drops the named callback each time it comes up, not just once. An empty setting drops
        // nothing.
        if (!settings_.lostCallback.empty() && pending.name == settings_.lostCallback) {
            engine::Log::Info(kSource, "lost the callback " + pending.name);
            continue;
        }
        engine::GuardedCall(
            kSource, [&] { return "callback " + pending.name; }, [&] { pending.deliver(); });
    }
}

void SimulatedAdDevice::Layout() {
    // Default metrics stand in when no ScreenMetrics service is registered.
    const engine::ScreenMetrics fallback;
    const engine::ScreenMetrics* screen = runtime_.services().Get<engine::ScreenMetrics>();
    if (screen == nullptr) {
        screen = &fallback;
    }
    const float width = static_cast<float>(screen->width());
    const float height = static_cast<float>(screen->height());
    const float shorter = std::min(width, height);

    overlay_.screenSize = {width, height};
    // Reset on each layout, so the ad leaves the overlay once showing_ is empty.
    overlay_.fullScreen = {};
    if (showing_) {
        const float side = shorter * kCloseButtonPerShorterSide;
        const float margin = shorter * kCloseMarginPerShorterSide;
        // y grows upwards, so this is the top right corner. On a 1080 by 1920 screen the side is
        // 129.6 and the margin 43.2, which puts the button at (907.2, 1747.2).
        overlay_.fullScreen = {showing_->ad.kind, showing_->ad.network, showing_->secondsLeft,
                               engine::Rect{{width - margin - side, height - margin - side}, {side, side}}};
    }
    overlay_.banners.clear();
    // With a shorter side of 1080, a banner is 150 tall and a narrow one 960 wide.
    const float bannerHeight = shorter * kBannerHeightPerShorterSide;
    for (const Banner& banner : banners_) {
        const float bannerWidth = banner.width == BannerWidth::Full
                                      ? width
                                      : std::min(width, shorter * kNarrowBannerWidthPerShorterSide);
        // On a width of 1080 the 960-wide banner starts at 60 when centred and at 120 on the
        // right; Left and Full start at 0.
        const float x = banner.width == BannerWidth::Center  ? (width - bannerWidth) * 0.5f
                        : banner.width == BannerWidth::Right ? width - bannerWidth
                                                             : 0.0f;
        const float y = banner.atTop ? height - bannerHeight : 0.0f;
        overlay_.banners.push_back({banner.network, engine::Rect{{x, y}, {bannerWidth, bannerHeight}}});
    }
}

}  // namespace services
