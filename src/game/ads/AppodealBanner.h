#pragma once
// The banner at the bottom of the screen, from the fifth level on. Every level start asks for the
// mediation network's banner (LoadBanner, through the kit's UIController::SetLevel); when that
// network fails to load or show one, the placement network's banner stands in, and it goes again
// as soon as a mediation banner shows.
//
// There is one fallback banner at most: a later failure shows the one already made instead of
// stacking another strip under it.

#include <memory>
#include <string>

#include "engine/SingleInstance.h"
#include "platform/AdMediationSdk.h"
#include "platform/AdPlacementSdk.h"

namespace game {

class AppodealBanner : public engine::SingleInstance<AppodealBanner>, public platform::BannerCallbacks {
public:
    static inline AppodealBanner*& instance = singleInstance_;

    // The first level number (counted from 1) that shows banners.
    static constexpr int kFirstBannerLevel = 5;

    std::string Placement = "default";
    platform::BannerHorizontal XPosition = platform::BannerHorizontal::BANNER_HORIZONTAL_SMART;
    platform::BannerVertical YPosition = platform::BannerVertical::BANNER_BOTTOM;
    std::unique_ptr<platform::PlacementBannerAd> adiveryBanner;

    // Shows the mediation banner if the level allows banners and one is loaded.
    void LoadBanner();
    // Loads and shows the fallback banner if the level allows banners; `instantly` is not used.
    void InitAdiveryBanner(bool instantly);
    // Shows the mediation banner view, whatever the level.
    void LoadAppoBanner();
    void HideAppodealBanner();
    void HideAdiveryBanner();

    void onBannerLoaded(int height, bool isPrecache) override;
    void onBannerFailedToLoad() override;
    void onBannerShown() override;
    void onBannerClicked() override;
    void onBannerExpired() override;
    void onBannerShowFailed() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static bool LevelAllowsBanners();
    platform::AdMediationSdk* Mediation() const;
};

}  // namespace game
