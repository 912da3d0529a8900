#pragma once
// The mediation network of the simulated phone (SimulatedAdDevice.h): ads of each type load in
// `loadSeconds` when the settings give fill, a rewarded video plays for `videoSeconds` and an
// interstitial for `interstitialSeconds`, and one banner view stands at the bottom or the top.
// Nothing loads before Initialize, nor for a type it was not initialised with.

#include <map>
#include <optional>
#include <string>

#include "platform/AdMediationSdk.h"
#include "services/SimulatedAdDevice.h"

namespace services {

class SimulatedMediationSdk : public platform::AdMediationSdk {
public:
    // What a finished video reports (the network's reward set up for the application).
    static constexpr double kRewardAmount = 1.0;
    static constexpr const char* kRewardName = "reward";

    explicit SimulatedMediationSdk(SimulatedAdDevice& device) : device_(device) {}

    void Initialize(const std::string& appKey, int adTypes) override;
    void Cache(int adTypes) override;
    void SetAutoCache(int adTypes, bool autoCache) override;
    bool IsLoaded(int adTypes) const override;
    bool Show(int adTypes, const std::string& placement = "default") override;
    void Hide(int adTypes) override;
    bool ShowBannerView(platform::BannerVertical y, platform::BannerHorizontal x,
                        const std::string& placement) override;
    void HideBannerView() override;
    void Destroy(int adTypes) override;
    void SetRewardedVideoCallbacks(platform::RewardedVideoCallbacks* callbacks) override {
        rewarded_ = callbacks;
    }
    void SetBannerCallbacks(platform::BannerCallbacks* callbacks) override { banner_ = callbacks; }

private:
    // The three kinds of ad that load on their own: each flag names one of them.
    enum class Slot { Interstitial, Banner, RewardedVideo };
    enum class Load { None, Loading, Loaded };

    static int BitsOf(Slot slot);
    void StartLoad(Slot slot);
    void LoadEnded(Slot slot);
    bool ShowFullScreen(Slot slot, const std::string& placement);
    bool ShowBanner(bool atTop, SimulatedAdDevice::BannerWidth width, const std::string& placement);
    bool Loaded(Slot slot) const;
    bool AutoCaches(Slot slot) const;
    void RewardedCallback(const std::string& name, void (platform::RewardedVideoCallbacks::*callback)());
    void BannerCallback(const std::string& name, void (platform::BannerCallbacks::*callback)());

    SimulatedAdDevice& device_;
    bool initialized_ = false;
    int initializedTypes_ = 0;
    int autoCacheTypes_ = 0;
    std::map<Slot, Load> loads_;
    std::optional<SimulatedAdDevice::BannerId> bannerView_;
    platform::RewardedVideoCallbacks* rewarded_ = nullptr;
    platform::BannerCallbacks* banner_ = nullptr;
};

}  // namespace services
