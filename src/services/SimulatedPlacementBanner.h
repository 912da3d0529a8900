#pragma once
// A banner object of the simulated placement network: it loads in `loadSeconds` when the
// settings give fill (else an error event "no fill"), takes its strip of the screen while shown
// and loaded, and gives it up when hidden or destroyed. It may outlive the network: it then does
// nothing.

#include <memory>
#include <optional>
#include <string>

#include "platform/AdPlacementSdk.h"
#include "services/SimulatedAdDevice.h"

namespace services {

class SimulatedPlacementSdk;

class SimulatedPlacementBanner : public platform::PlacementBannerAd {
public:
    SimulatedPlacementBanner(SimulatedAdDevice& device, SimulatedPlacementSdk& sdk, std::string placementId,
                             Position position);
    ~SimulatedPlacementBanner() override;
    SimulatedPlacementBanner(const SimulatedPlacementBanner&) = delete;
    SimulatedPlacementBanner& operator=(const SimulatedPlacementBanner&) = delete;

    void LoadAd() override;
    void Show() override;
    void Hide() override;
    bool IsShowing() const override { return strip_.has_value(); }

private:
    enum class Load { None, Loading, Loaded };

    bool NetworkAlive() const { return !alive_.expired(); }
    void LoadEnded();
    void UpdateStrip();

    SimulatedAdDevice& device_;
    SimulatedPlacementSdk& sdk_;
    std::weak_ptr<const int> alive_;
    std::string placementId_;
    Position position_;
    Load load_ = Load::None;
    bool wanted_ = false;
    std::optional<SimulatedAdDevice::BannerId> strip_;
    // Load completions queued on the device refer to this object through it.
    std::shared_ptr<SimulatedPlacementBanner*> self_ = std::make_shared<SimulatedPlacementBanner*>(this);
};

}  // namespace services
