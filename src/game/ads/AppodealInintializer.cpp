/*
 * Carries the ad settings from the build to the two networks in two steps: Awake copies the keys
 * and placement ids out of the settings, and Start passes the keys on. The placement ids are
 * static, so other ad components read them without a reference to this one.
 */
#include "game/ads/AppodealInintializer.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "platform/AdMediationSdk.h"
#include "platform/AdPlacementSdk.h"
#include "platform/BuildSettings.h"

namespace game {

namespace {

constexpr const char* kLogSource = "AppodealInintializer";

}  // namespace

std::string AppodealInintializer::AdiveryBannerID;
std::string AppodealInintializer::AdiveryInterstitialID;
std::string AppodealInintializer::AdiveryRewardedID;

void AppodealInintializer::Awake() {
    // Registered before the early return below, so the static ids are cleared on a reset even when
    // a run has no settings.
    engine::StaticResets::Register(&AppodealInintializer::ResetStatics);
    const auto* settings = runtime().services().Get<platform::BuildSettings>();
    if (settings == nullptr) {
        engine::Log::Warning(kLogSource, "no build settings: the ad networks have no key and no placement");
        return;
    }
    AppodealKey = settings->ads.mediationKey;
    AdiveryKey = settings->ads.placementKey;
    AdiveryBannerID = settings->ads.bannerPlacement;
    AdiveryInterstitialID = settings->ads.interstitialPlacement;
    AdiveryRewardedID = settings->ads.rewardedPlacement;
}

void AppodealInintializer::Start() {
    if (auto* mediation = runtime().services().Get<platform::AdMediationSdk>(); mediation != nullptr) {
        mediation->Initialize(AppodealKey, kInitializedTypes);
        // The cached types add up to 199 and the initialised ones to 711; the difference, 512, is
        // the medium rectangle, which is initialised but not cached here.
        mediation->Cache(kCachedTypes);
        mediation->SetAutoCache(platform::AdType::RewardedVideo, true);
        mediation->SetAutoCache(platform::AdType::Interstitial, true);
    }
    if (auto* placement = runtime().services().Get<platform::AdPlacementSdk>(); placement != nullptr) {
        placement->Configure(AdiveryKey);
    }
}

void AppodealInintializer::ResetStatics() {
    AdiveryBannerID.clear();
    AdiveryInterstitialID.clear();
    AdiveryRewardedID.clear();
}

}  // namespace game
