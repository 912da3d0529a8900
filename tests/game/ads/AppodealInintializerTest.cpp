// The ad networks' start: in the mediation network's order, with this build's identifiers, which
// come from the build's settings and reach every ad component through the class-wide ids.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/ads/AppodealInintializer.h"
#include "platform/AdMediationSdk.h"
#include "platform/AdPlacementSdk.h"
#include "platform/BuildSettings.h"
#include "support/TestGameSession.h"

namespace game {
namespace {

// Both networks write what they are asked into one list, so the order across them shows.
class RecordingMediation : public platform::AdMediationSdk {
public:
    explicit RecordingMediation(std::vector<std::string>& calls) : calls_(calls) {}
    void Initialize(const std::string& appKey, int adTypes) override {
        calls_.push_back("initialize " + appKey + " " + std::to_string(adTypes));
    }
    void Cache(int adTypes) override { calls_.push_back("cache " + std::to_string(adTypes)); }
    void SetAutoCache(int adTypes, bool autoCache) override {
        calls_.push_back("auto-cache " + std::to_string(adTypes) + (autoCache ? " on" : " off"));
    }
    bool IsLoaded(int /*adTypes*/) const override { return false; }
    bool Show(int /*adTypes*/, const std::string& /*placement*/) override { return false; }
    void Hide(int /*adTypes*/) override {}
    bool ShowBannerView(platform::BannerVertical, platform::BannerHorizontal, const std::string&) override {
        return false;
    }
    void HideBannerView() override {}
    void Destroy(int /*adTypes*/) override {}
    void SetRewardedVideoCallbacks(platform::RewardedVideoCallbacks* /*callbacks*/) override {}
    void SetBannerCallbacks(platform::BannerCallbacks* /*callbacks*/) override {}

private:
    std::vector<std::string>& calls_;
};

class RecordingPlacement : public platform::AdPlacementSdk {
public:
    explicit RecordingPlacement(std::vector<std::string>& calls) : calls_(calls) {}
    void Configure(const std::string& appId) override { calls_.push_back("configure " + appId); }
    void PrepareInterstitialAd(const std::string& /*placementId*/) override {}
    void PrepareRewardedAd(const std::string& /*placementId*/) override {}
    bool IsLoaded(const std::string& /*placementId*/) const override { return false; }
    bool Show(const std::string& /*placementId*/) override { return false; }
    void AddListener(std::weak_ptr<platform::AdPlacementListener> /*listener*/) override {}
    std::unique_ptr<platform::PlacementBannerAd> CreateBanner(
        const std::string& /*placementId*/, platform::PlacementBannerAd::Type /*type*/,
        platform::PlacementBannerAd::Position) override {
        return nullptr;
    }

private:
    std::vector<std::string>& calls_;
};

TEST(AppodealInintializer, StartsBothNetworksInOrderWithTheBuildsIdentifiers) {
    engine::CaptureLog log;
    support::TestGameSession session;
    std::vector<std::string> calls;
    platform::BuildSettings settings;
    settings.ads = {"k48", "app-guid", "banner-guid", "interstitial-guid", "rewarded-guid"};
    session.runtime().services().Emplace<platform::BuildSettings>(settings);
    session.runtime().services().Add<platform::AdMediationSdk>(std::make_unique<RecordingMediation>(calls));
    session.runtime().services().Add<platform::AdPlacementSdk>(std::make_unique<RecordingPlacement>(calls));
    session.Start();

    EXPECT_EQ(calls, (std::vector<std::string>{"initialize k48 711", "cache 199", "auto-cache 128 on",
                                               "auto-cache 3 on", "configure app-guid"}));
    EXPECT_EQ(AppodealInintializer::AdiveryBannerID, "banner-guid");
    EXPECT_EQ(AppodealInintializer::AdiveryInterstitialID, "interstitial-guid");
    EXPECT_EQ(AppodealInintializer::AdiveryRewardedID, "rewarded-guid");

    // The ids are the scene's: a test or a scene after this one starts from none.
    session.Close();
    EXPECT_EQ(AppodealInintializer::AdiveryRewardedID, "");
}

}  // namespace
}  // namespace game
