#pragma once
// The placement network of the simulated phone (SimulatedAdDevice.h): a prepared placement loads
// in `loadSeconds` when the settings give fill (else an error event "no fill"), a shown placement
// must be prepared again, and banners are objects that take the bottom or top strip once loaded.
// Nothing loads before Configure.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdPlacementSdk.h"
#include "services/SimulatedAdDevice.h"

namespace services {

class SimulatedPlacementSdk : public platform::AdPlacementSdk {
public:
    explicit SimulatedPlacementSdk(SimulatedAdDevice& device) : device_(device) {}

    void Configure(const std::string& appId) override;
    void PrepareInterstitialAd(const std::string& placementId) override;
    void PrepareRewardedAd(const std::string& placementId) override;
    bool IsLoaded(const std::string& placementId) const override;
    bool Show(const std::string& placementId) override;
    void AddListener(std::weak_ptr<platform::AdPlacementListener> listener) override;
    std::unique_ptr<platform::PlacementBannerAd> CreateBanner(
        const std::string& placementId, platform::PlacementBannerAd::Type type,
        platform::PlacementBannerAd::Position position) override;

    // Queues one event to every listener still alive (the banners report through it too).
    void Emit(const std::string& name, std::function<void(platform::AdPlacementListener&)> event);
    bool configured() const { return configured_; }

private:
    enum class Load { None, Loading, Loaded };
    struct Placement {
        bool rewarded = false;
        Load load = Load::None;
    };

    void Prepare(const std::string& placementId, bool rewarded);
    void Error(const std::string& placementId, const std::string& reason);

    SimulatedAdDevice& device_;
    bool configured_ = false;
    std::map<std::string, Placement> placements_;
    std::vector<std::weak_ptr<platform::AdPlacementListener>> listeners_;
};

}  // namespace services
