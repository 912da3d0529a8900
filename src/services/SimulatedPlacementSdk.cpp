/*
 * Plays a placement network on the shared ad device, with one load state for each placement id.
 * Preparing an id starts a delayed load, and showing it hands a full-screen ad to the device.
 * Outcomes travel to the listeners as events queued through Emit, except for the closed event,
 * which the ad's own onClosed delivers. Listeners are held weakly, so registering one does not
 * keep it alive.
 */
#include "services/SimulatedPlacementSdk.h"

#include <algorithm>

#include "engine/Log.h"
#include "services/SimulatedPlacementBanner.h"

namespace services {

namespace {

constexpr const char* kSource = "SimulatedPlacementSdk";
constexpr const char* kNetwork = "placement";

}  // namespace

void SimulatedPlacementSdk::Configure(const std::string& appId) {
    if (appId.empty()) {
        engine::Log::Warning(kSource, "no application id: no ad will load");
        return;
    }
    configured_ = true;
}

void SimulatedPlacementSdk::PrepareInterstitialAd(const std::string& placementId) {
    Prepare(placementId, false);
}

void SimulatedPlacementSdk::PrepareRewardedAd(const std::string& placementId) {
    Prepare(placementId, true);
}

bool SimulatedPlacementSdk::IsLoaded(const std::string& placementId) const {
    const auto placement = placements_.find(placementId);
    return placement != placements_.end() && placement->second.load == Load::Loaded;
}

bool SimulatedPlacementSdk::Show(const std::string& placementId) {
    const auto found = placements_.find(placementId);
    // The kind comes from the last preparation; an id that was never prepared is recorded as an
    // interstitial.
    const bool rewarded = found != placements_.end() && found->second.rewarded;
    const char* type = rewarded ? "rewarded" : "interstitial";
    if (!IsLoaded(placementId)) {
        device_.Record({type, kNetwork, placementId, "not loaded"});
        Error(placementId, "not loaded");
        return false;
    }
    // The iterator is valid here, since IsLoaded is true only for an id that has an entry.
    Placement& placement = found->second;
    if (device_.settings().showFails) {
        // A failed show spends the load too, so the id needs a new preparation.
        placement.load = Load::None;
        device_.Record({type, kNetwork, placementId, "show failed"});
        Error(placementId, "show failed");
        return false;
    }
    SimulatedAdDevice::FullScreenAd ad;
    ad.kind = rewarded ? engine::AdOverlay::Kind::RewardedVideo : engine::AdOverlay::Kind::Interstitial;
    ad.network = kNetwork;
    ad.placement = placementId;
    ad.seconds = rewarded ? device_.settings().videoSeconds : device_.settings().interstitialSeconds;
    ad.closedCallbackName = rewarded ? "OnRewardedAdClosed" : "OnInterstitialAdClosed";
    // A rewarded ad reports whether it was finished inside its reward; an interstitial reports
    // only its id.
    ad.onClosed = [this, placementId, rewarded](bool finished) {
        for (const auto& weak : listeners_) {
            if (const auto listener = weak.lock()) {
                if (rewarded) {
                    listener->OnRewardedAdClosed.Invoke(platform::PlacementReward{placementId, finished});
                } else {
                    listener->OnInterstitialAdClosed.Invoke(placementId);
                }
            }
        }
    };
    // A refused start leaves the placement loaded, so it can be shown once the screen is free.
    if (!device_.StartFullScreen(std::move(ad))) {
        Error(placementId, "another ad is on the screen");
        return false;
    }
    placement.load = Load::None;  // a placement shows once per preparation
    return true;
}

void SimulatedPlacementSdk::AddListener(std::weak_ptr<platform::AdPlacementListener> listener) {
    listeners_.push_back(std::move(listener));
}

// The caller owns the banner, which tracks its own load apart from placements_; IsLoaded therefore
// does not know about it.
std::unique_ptr<platform::PlacementBannerAd> SimulatedPlacementSdk::CreateBanner(
    const std::string& placementId, platform::PlacementBannerAd::Type /*type*/,
    platform::PlacementBannerAd::Position position) {
    return std::make_unique<SimulatedPlacementBanner>(device_, *this, placementId, position);
}

void SimulatedPlacementSdk::Emit(const std::string& name,
                                 std::function<void(platform::AdPlacementListener&)> event) {
    // Listeners are looked up when the event runs, not when it is queued: one added in between
    // still receives it, and one destroyed in between is dropped.
    device_.Queue(name, [this, event = std::move(event)] {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [](const auto& weak) { return weak.expired(); }),
                         listeners_.end());
        // Loops over a copy, because a handler may call AddListener, which could reallocate the
        // vector under the loop. A listener added that way gets the next event, not this one.
        for (const auto& weak : std::vector(listeners_)) {
            if (const auto listener = weak.lock()) {
                event(*listener);
            }
        }
    });
}

void SimulatedPlacementSdk::Prepare(const std::string& placementId, bool rewarded) {
    if (!configured_) {
        engine::Log::Warning(kSource, "prepare before configuration: " + placementId + " does not load");
        Error(placementId, "not configured");
        return;
    }
    Placement& placement = placements_[placementId];
    // Set before the load state is tested, so the latest call decides the kind even when no new
    // load starts. An id prepared as interstitial and then as rewarded during its load ends with
    // OnRewardedAdLoaded.
    placement.rewarded = rewarded;
    if (placement.load != Load::None) {
        return;
    }
    placement.load = Load::Loading;
    device_.After(device_.settings().loadSeconds, "load", [this, placementId] {
        // Found again by id when the wait ends; the kind and the fill setting are also read at
        // that moment.
        Placement& loading = placements_[placementId];
        if (!device_.settings().fill) {
            loading.load = Load::None;
            Error(placementId, "no fill");
            return;
        }
        loading.load = Load::Loaded;
        if (loading.rewarded) {
            Emit("OnRewardedAdLoaded",
                 [placementId](auto& listener) { listener.OnRewardedAdLoaded.Invoke(placementId); });
        } else {
            Emit("OnInterstitialAdLoaded",
                 [placementId](auto& listener) { listener.OnInterstitialAdLoaded.Invoke(placementId); });
        }
    });
}

// Builds the error at once and carries it inside the queued event, so each listener gets the same
// id and reason.
void SimulatedPlacementSdk::Error(const std::string& placementId, const std::string& reason) {
    Emit("OnError", [error = platform::PlacementError{placementId, reason}](auto& listener) {
        listener.OnError.Invoke(error);
    });
}

}  // namespace services
