/*
 * Plays a mediation network on top of the shared ad device. A slot goes from None through Loading
 * to Loaded, driven by delayed calls on the device; a full-screen show spends the load, while a
 * banner stays loaded. Callers pass bit masks of ad types, which BitsOf relates to slots. Results
 * reach the application through callbacks queued on the device, which look up the registered
 * receiver only when they run, so it may be set, changed or cleared in between.
 */
#include "services/SimulatedMediationSdk.h"

#include "engine/Log.h"

namespace services {

namespace {

constexpr const char* kSource = "SimulatedMediationSdk";
constexpr const char* kNetwork = "mediation";
constexpr int kInterstitialBits = platform::AdType::Interstitial;
// All four banner flags stand for the one banner slot: a load started with one flag also counts as
// loaded for the other three.
constexpr int kBannerBits = platform::AdType::Banner | platform::AdType::BannerBottom |
                            platform::AdType::BannerTop | platform::AdType::BannerView;
constexpr int kBannerHeightPoints = 50;

// The smart position leaves the switch and gets the full width, as would a value outside the enum.
SimulatedAdDevice::BannerWidth WidthOf(platform::BannerHorizontal x) {
    switch (x) {
        case platform::BannerHorizontal::BANNER_HORIZONTAL_CENTER:
            return SimulatedAdDevice::BannerWidth::Center;
        case platform::BannerHorizontal::BANNER_HORIZONTAL_RIGHT:
            return SimulatedAdDevice::BannerWidth::Right;
        case platform::BannerHorizontal::BANNER_HORIZONTAL_LEFT:
            return SimulatedAdDevice::BannerWidth::Left;
        case platform::BannerHorizontal::BANNER_HORIZONTAL_SMART:
            break;
    }
    return SimulatedAdDevice::BannerWidth::Full;
}

}  // namespace

// Types add up over calls: a second call with another type keeps the first. An empty key changes
// nothing, so an earlier successful call still counts.
void SimulatedMediationSdk::Initialize(const std::string& appKey, int adTypes) {
    if (appKey.empty()) {
        engine::Log::Warning(kSource, "no application key: no ad will load");
        return;
    }
    initialized_ = true;
    initializedTypes_ |= adTypes;
}

void SimulatedMediationSdk::Cache(int adTypes) {
    if (!initialized_) {
        engine::Log::Warning(kSource, "cache before initialisation: nothing loads");
        return;
    }
    for (Slot slot : {Slot::Interstitial, Slot::Banner, Slot::RewardedVideo}) {
        const int bits = BitsOf(slot);
        // Only an idle slot starts, so caching again while an ad loads or waits has no effect. The
        // map's operator[] gives a slot not seen before the value None.
        if ((adTypes & bits) != 0 && (initializedTypes_ & bits) != 0 && loads_[slot] == Load::None) {
            StartLoad(slot);
        }
    }
}

// Changes the mask only and starts no load. The mask is read when a full-screen ad is shown and
// when a load gets no fill.
void SimulatedMediationSdk::SetAutoCache(int adTypes, bool autoCache) {
    autoCacheTypes_ = autoCache ? (autoCacheTypes_ | adTypes) : (autoCacheTypes_ & ~adTypes);
}

// Each slot named in the mask must be loaded: with the interstitial loaded and the video still
// loading, a mask of both gives false. A mask that names no slot gives false too.
bool SimulatedMediationSdk::IsLoaded(int adTypes) const {
    bool named = false;
    for (Slot slot : {Slot::Interstitial, Slot::Banner, Slot::RewardedVideo}) {
        if ((adTypes & BitsOf(slot)) != 0) {
            named = true;
            if (!Loaded(slot)) {
                return false;
            }
        }
    }
    return named;
}

// Shows one ad at most, even for a mask of several types: rewarded video goes before interstitial,
// and interstitial before banner. The first match decides the result, so a video that is not
// loaded does not fall back to an interstitial. A banner goes to the top only with the BannerTop
// flag.
bool SimulatedMediationSdk::Show(int adTypes, const std::string& placement) {
    if ((adTypes & platform::AdType::RewardedVideo) != 0) {
        return ShowFullScreen(Slot::RewardedVideo, placement);
    }
    if ((adTypes & kInterstitialBits) != 0) {
        return ShowFullScreen(Slot::Interstitial, placement);
    }
    if ((adTypes & kBannerBits) != 0) {
        return ShowBanner((adTypes & platform::AdType::BannerTop) != 0, SimulatedAdDevice::BannerWidth::Full,
                          placement);
    }
    engine::Log::Warning(kSource, "show: no ad type it can show in " + std::to_string(adTypes));
    return false;
}

void SimulatedMediationSdk::Hide(int adTypes) {
    // The other network shares the same screen, so a full-screen ad is closed only when it belongs
    // to this one.
    if ((adTypes & (kInterstitialBits | platform::AdType::RewardedVideo)) != 0 &&
        device_.FullScreenNetwork() == kNetwork) {
        device_.CloseFullScreen();
    }
    if ((adTypes & kBannerBits) != 0) {
        HideBannerView();
    }
}

bool SimulatedMediationSdk::ShowBannerView(platform::BannerVertical y, platform::BannerHorizontal x,
                                           const std::string& placement) {
    return ShowBanner(y == platform::BannerVertical::BANNER_TOP, WidthOf(x), placement);
}

// The slot stays Loaded, so the banner can be shown again without a new load. Without a banner on
// the screen nothing is recorded.
void SimulatedMediationSdk::HideBannerView() {
    if (bannerView_) {
        device_.RemoveBanner(*bannerView_);
        bannerView_.reset();
        device_.Record({"banner", kNetwork, "", "hidden"});
    }
}

// Takes the ads off the screen first, then forgets finished loads, which lets Cache load those
// slots afresh.
void SimulatedMediationSdk::Destroy(int adTypes) {
    Hide(adTypes);
    for (Slot slot : {Slot::Interstitial, Slot::Banner, Slot::RewardedVideo}) {
        if ((adTypes & BitsOf(slot)) != 0 && loads_[slot] == Load::Loaded) {
            loads_[slot] = Load::None;
        }
    }
}

int SimulatedMediationSdk::BitsOf(Slot slot) {
    switch (slot) {
        case Slot::Interstitial:
            return kInterstitialBits;
        case Slot::Banner:
            return kBannerBits;
        case Slot::RewardedVideo:
            break;
    }
    return platform::AdType::RewardedVideo;
}

void SimulatedMediationSdk::StartLoad(Slot slot) {
    // Marked before the wait begins, so that a Cache call during the wait does not start a second
    // load.
    loads_[slot] = Load::Loading;
    device_.After(device_.settings().loadSeconds, "load", [this, slot] { LoadEnded(slot); });
}

void SimulatedMediationSdk::LoadEnded(Slot slot) {
    if (loads_[slot] != Load::Loading) {
        return;  // destroyed while it loaded
    }
    // The fill setting is read when the load ends, not when it starts, so a change made during the
    // wait counts for this load.
    const bool fill = device_.settings().fill;
    loads_[slot] = fill ? Load::Loaded : Load::None;
    if (slot == Slot::RewardedVideo) {
        if (fill) {
            // This callback takes an argument, so it cannot go through RewardedCallback, which
            // accepts only member functions without parameters.
            device_.Queue("onRewardedVideoLoaded", [this] {
                if (rewarded_ != nullptr) {
                    rewarded_->onRewardedVideoLoaded(false);
                }
            });
        } else {
            RewardedCallback("onRewardedVideoFailedToLoad",
                             &platform::RewardedVideoCallbacks::onRewardedVideoFailedToLoad);
        }
    } else if (slot == Slot::Banner) {
        if (fill) {
            device_.Queue("onBannerLoaded", [this] {
                if (banner_ != nullptr) {
                    banner_->onBannerLoaded(kBannerHeightPoints, false);
                }
            });
        } else {
            BannerCallback("onBannerFailedToLoad", &platform::BannerCallbacks::onBannerFailedToLoad);
        }
    }
    // Without fill an auto-cached slot tries again after retrySeconds, and repeats this for as
    // long as fill is missing and the type stays auto-cached. The slot is tested again after the
    // wait because a Cache call may have started a load meanwhile.
    if (!fill && AutoCaches(slot)) {
        device_.After(device_.settings().retrySeconds, "load", [this, slot] {
            if (loads_[slot] == Load::None) {
                StartLoad(slot);
            }
        });
    }
}

// Starts a loaded video or interstitial on the device and spends its load. Only the rewarded kind
// has callbacks; an interstitial leaves its outcome in the device's records or the return value.
bool SimulatedMediationSdk::ShowFullScreen(Slot slot, const std::string& placement) {
    const bool rewarded = slot == Slot::RewardedVideo;
    const char* type = rewarded ? "rewarded" : "interstitial";
    if (!Loaded(slot)) {
        device_.Record({type, kNetwork, placement, "not loaded"});
        return false;
    }
    if (device_.settings().showFails) {
        // A failed show uses up the ad as well, and then reaches the auto-cache step below like a
        // successful one.
        loads_[slot] = Load::None;
        device_.Record({type, kNetwork, placement, "show failed"});
        if (rewarded) {
            RewardedCallback("onRewardedVideoShowFailed",
                             &platform::RewardedVideoCallbacks::onRewardedVideoShowFailed);
        }
    } else {
        SimulatedAdDevice::FullScreenAd ad;
        ad.kind = rewarded ? engine::AdOverlay::Kind::RewardedVideo : engine::AdOverlay::Kind::Interstitial;
        ad.network = kNetwork;
        ad.placement = placement;
        ad.seconds = rewarded ? device_.settings().videoSeconds : device_.settings().interstitialSeconds;
        if (rewarded) {
            ad.finishedCallbackName = "onRewardedVideoFinished";
            // The callbacks read rewarded_ when the ad finishes or closes, so receivers changed
            // while the video plays are respected.
            ad.onFinished = [this] {
                if (rewarded_ != nullptr) {
                    rewarded_->onRewardedVideoFinished(kRewardAmount, kRewardName);
                }
            };
            ad.closedCallbackName = "onRewardedVideoClosed";
            ad.onClosed = [this](bool finished) {
                if (rewarded_ != nullptr) {
                    rewarded_->onRewardedVideoClosed(finished);
                }
            };
        }
        // When the device refuses, the return comes before the load is cleared, so the ad stays
        // ready for a later Show.
        if (!device_.StartFullScreen(std::move(ad))) {
            engine::Log::Warning(kSource, std::string("show: an ad is on the screen already; no ") + type);
            return false;
        }
        loads_[slot] = Load::None;
        if (rewarded) {
            RewardedCallback("onRewardedVideoShown", &platform::RewardedVideoCallbacks::onRewardedVideoShown);
        }
    }
    // The load has just been spent, so the next one begins now, while the ad may still be on the
    // screen.
    if (AutoCaches(slot)) {
        StartLoad(slot);
    }
    // Both the failed and the started show arrive here; the setting that chose the branch also
    // gives the result.
    return !device_.settings().showFails;
}

// Unlike a full-screen ad, a banner keeps its load on success and on failure, so a later call can
// show it without caching again. Both failures queue onBannerShowFailed as well as returning
// false.
bool SimulatedMediationSdk::ShowBanner(bool atTop, SimulatedAdDevice::BannerWidth width,
                                       const std::string& placement) {
    if (!Loaded(Slot::Banner)) {
        device_.Record({"banner", kNetwork, placement, "not loaded"});
        BannerCallback("onBannerShowFailed", &platform::BannerCallbacks::onBannerShowFailed);
        return false;
    }
    if (device_.settings().showFails) {
        device_.Record({"banner", kNetwork, placement, "show failed"});
        BannerCallback("onBannerShowFailed", &platform::BannerCallbacks::onBannerShowFailed);
        return false;
    }
    // One banner view: showing it again moves it.
    if (bannerView_) {
        // The old strip must go before its id is overwritten below, since that id is the only
        // means kept here to remove it.
        device_.RemoveBanner(*bannerView_);
    }
    bannerView_ = device_.AddBanner(kNetwork, atTop, width, [this] {
        BannerCallback("onBannerClicked", &platform::BannerCallbacks::onBannerClicked);
    });
    device_.Record({"banner", kNetwork, placement, "shown"});
    BannerCallback("onBannerShown", &platform::BannerCallbacks::onBannerShown);
    return true;
}

// Uses find because a const method cannot use the map's operator[]; a slot with no entry counts as
// not loaded.
bool SimulatedMediationSdk::Loaded(Slot slot) const {
    const auto load = loads_.find(slot);
    return load != loads_.end() && load->second == Load::Loaded;
}

bool SimulatedMediationSdk::AutoCaches(Slot slot) const {
    return (autoCacheTypes_ & BitsOf(slot)) != 0;
}

// Queues a callback without arguments, given as a pointer to member. The receiver is tested when
// the queued call runs, so clearing it beforehand drops the callback quietly.
void SimulatedMediationSdk::RewardedCallback(const std::string& name,
                                             void (platform::RewardedVideoCallbacks::*callback)()) {
    device_.Queue(name, [this, callback] {
        if (rewarded_ != nullptr) {
            (rewarded_->*callback)();
        }
    });
}

void SimulatedMediationSdk::BannerCallback(const std::string& name,
                                           void (platform::BannerCallbacks::*callback)()) {
    device_.Queue(name, [this, callback] {
        if (banner_ != nullptr) {
            (banner_->*callback)();
        }
    });
}

}  // namespace services
