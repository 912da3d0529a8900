/*
 * Keeps one banner's strip on the device in step with two facts: whether it is wanted and whether
 * its load has finished. Show, Hide, a filled load and the destructor change one of them and call
 * UpdateStrip, which alone adds or removes the strip, so Show and LoadAd may come in either order.
 */
#include "services/SimulatedPlacementBanner.h"

#include "services/SimulatedPlacementSdk.h"

namespace services {

namespace {

constexpr const char* kNetwork = "placement";

}  // namespace

SimulatedPlacementBanner::SimulatedPlacementBanner(SimulatedAdDevice& device, SimulatedPlacementSdk& sdk,
                                                   std::string placementId, Position position)
    : device_(device),
      sdk_(sdk),
      alive_(device.AliveToken()),
      placementId_(std::move(placementId)),
      position_(position) {}

SimulatedPlacementBanner::~SimulatedPlacementBanner() {
    wanted_ = false;
    UpdateStrip();
}

void SimulatedPlacementBanner::LoadAd() {
    // The alive token is tested first because the references to the device and the network must
    // not be used once it has expired.
    if (!NetworkAlive() || load_ != Load::None) {
        return;
    }
    if (!sdk_.configured()) {
        sdk_.Emit("OnError", [id = placementId_](auto& listener) {
            listener.OnError.Invoke(platform::PlacementError{id, "not configured"});
        });
        return;
    }
    load_ = Load::Loading;
    // The wait may outlast the banner: self_ dies with it, so lock() then gives null and the load
    // ends without effect.
    device_.After(device_.settings().loadSeconds, "load", [self = std::weak_ptr(self_)] {
        if (const auto banner = self.lock()) {
            (*banner)->LoadEnded();
        }
    });
}

void SimulatedPlacementBanner::Show() {
    wanted_ = true;
    UpdateStrip();
}

void SimulatedPlacementBanner::Hide() {
    wanted_ = false;
    UpdateStrip();
}

void SimulatedPlacementBanner::LoadEnded() {
    if (!device_.settings().fill) {
        load_ = Load::None;
        sdk_.Emit("OnError", [id = placementId_](auto& listener) {
            listener.OnError.Invoke(platform::PlacementError{id, "no fill"});
        });
        return;
    }
    load_ = Load::Loaded;
    UpdateStrip();
}

void SimulatedPlacementBanner::UpdateStrip() {
    if (!NetworkAlive()) {
        return;
    }
    const bool show = wanted_ && load_ == Load::Loaded;
    // Acts only on a change, so a second Show adds no second strip or record.
    if (show && !strip_) {
        strip_ =
            device_.AddBanner(kNetwork, position_ == Position::Top, SimulatedAdDevice::BannerWidth::Full, {});
        device_.Record({"banner", kNetwork, placementId_, "shown"});
    } else if (!show && strip_) {
        device_.RemoveBanner(*strip_);
        strip_.reset();
        device_.Record({"banner", kNetwork, placementId_, "hidden"});
    }
}

}  // namespace services
