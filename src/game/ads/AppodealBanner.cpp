/*
 * Runs the bottom banner across two networks, with most of the control passing through callbacks.
 * Start registers this object with the mediation network and asks for a banner; the load-failed
 * and show-failed callbacks bring up the fallback, and the shown callback hides it again.
 * LoadBanner and InitAdiveryBanner check the level first, while LoadAppoBanner does not. Both
 * networks are looked up in the runtime's services at the time of use, and one that is not there
 * is skipped.
 */
#include "game/ads/AppodealBanner.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/ads/AppodealInintializer.h"
#include "game/core/GameController.h"

namespace game {

namespace {

constexpr const char* kLogSource = "AppodealBanner";

}  // namespace

void AppodealBanner::LoadBanner() {
    if (!LevelAllowsBanners()) {
        return;
    }
    platform::AdMediationSdk* mediation = Mediation();
    // When no banner is ready this only logs: the fallback is brought up by the failure callbacks,
    // not from here.
    if (mediation != nullptr && mediation->IsLoaded(platform::AdType::BannerBottom)) {
        mediation->ShowBannerView(YPosition, XPosition, Placement);
    } else {
        engine::Log::Error(kLogSource, "Show Adivery Banner on load error event");
    }
}

void AppodealBanner::InitAdiveryBanner(bool /*instantly*/) {
    if (!LevelAllowsBanners()) {
        return;
    }
    // Made on the first failure and kept for later ones. If creation fails the pointer stays null,
    // so the next failure tries again.
    if (adiveryBanner == nullptr) {
        auto* placement = runtime().services().Get<platform::AdPlacementSdk>();
        if (placement == nullptr) {
            return;
        }
        // The id is a static that AppodealInintializer fills in its Awake, so that must have run
        // before the first fallback is made.
        adiveryBanner = placement->CreateBanner(AppodealInintializer::AdiveryBannerID,
                                                platform::PlacementBannerAd::Type::Banner,
                                                platform::PlacementBannerAd::Position::Bottom);
        if (adiveryBanner == nullptr) {
            return;
        }
    }
    // A banner that has loaded keeps its ad; one whose load failed tries again.
    adiveryBanner->LoadAd();
    adiveryBanner->Show();
    engine::Log::Error(kLogSource, "Adivery Banner Load");
}

void AppodealBanner::LoadAppoBanner() {
    if (platform::AdMediationSdk* mediation = Mediation(); mediation != nullptr) {
        mediation->ShowBannerView(YPosition, XPosition, Placement);
    }
}

void AppodealBanner::HideAppodealBanner() {
    if (platform::AdMediationSdk* mediation = Mediation(); mediation != nullptr) {
        mediation->Destroy(platform::AdType::Banner);
    }
}

void AppodealBanner::HideAdiveryBanner() {
    // Null until a first fallback was needed, yet onBannerShown calls this for every mediation
    // banner.
    if (adiveryBanner != nullptr) {
        adiveryBanner->Hide();
    }
}

void AppodealBanner::onBannerLoaded(int /*height*/, bool /*isPrecache*/) {
    engine::Log::Info(kLogSource, "onBannerLoaded");
}

void AppodealBanner::onBannerFailedToLoad() {
    engine::Log::Info(kLogSource, "onBannerLoadFailed");
    InitAdiveryBanner(false);
}

void AppodealBanner::onBannerShown() {
    engine::Log::Info(kLogSource, "onBannerShown");
    HideAdiveryBanner();
}

void AppodealBanner::onBannerClicked() {
    engine::Log::Info(kLogSource, "onBannerClicked");
}

void AppodealBanner::onBannerExpired() {
    engine::Log::Info(kLogSource, "onBannerExpired");
}

void AppodealBanner::onBannerShowFailed() {
    engine::Log::Info(kLogSource, "onBannerShowFailed");
    InitAdiveryBanner(false);
}

void AppodealBanner::Start() {
    if (platform::AdMediationSdk* mediation = Mediation(); mediation != nullptr) {
        // Set before LoadBanner, so that callbacks caused by that first request already find this
        // object.
        mediation->SetBannerCallbacks(this);
    }
    LoadBanner();
}

void AppodealBanner::OnDestroy() {
    if (platform::AdMediationSdk* mediation = Mediation(); mediation != nullptr) {
        // The network was handed a plain pointer to this component, so it has to be cleared before
        // the component is gone.
        mediation->SetBannerCallbacks(nullptr);
    }
    // The fallback banner is the scene's: a reloaded scene makes its own.
    adiveryBanner.reset();
}

bool AppodealBanner::LevelAllowsBanners() {
    // The id counts from 0 and the level number from 1: id 4 is level 5 and passes, id 3 is level
    // 4 and does not.
    return GameController::CurrentLevelId() + 1 >= kFirstBannerLevel;
}

platform::AdMediationSdk* AppodealBanner::Mediation() const {
    return runtime().services().Get<platform::AdMediationSdk>();
}

}  // namespace game
