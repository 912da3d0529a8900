#pragma once
// Starts both ad networks at its first frame, with this build's application key and id, and
// holds the placement network's three placement ids that every ad component shares. All five
// values come from the build's settings (platform::BuildSettings, assets/config/settings.json),
// read when the component is created, so a scene may still override the two keys after that.
//
// The order of the start is the mediation network's own advice: initialise it for every ad type
// the game shows, cache those, keep videos and interstitials loading again after each show, then
// configure the placement network. The rewarded and interstitial managers wait two seconds after
// their own start before they prepare placement ads.

#include <string>

#include "engine/SingleInstance.h"

namespace game {

class AppodealInintializer : public engine::SingleInstance<AppodealInintializer> {
public:
    static inline AppodealInintializer*& instance = singleInstance_;

    // Interstitial, banner, banner view, rewarded video and medium rectangle.
    static constexpr int kInitializedTypes = 3 + 4 + 64 + 128 + 512;
    // Interstitial, banner, banner view and rewarded video.
    static constexpr int kCachedTypes = 3 + 4 + 64 + 128;

    std::string AppodealKey;
    std::string AdiveryKey;
    static std::string AdiveryBannerID;
    static std::string AdiveryInterstitialID;
    static std::string AdiveryRewardedID;

protected:
    void Awake() override;
    void Start() override;

private:
    static void ResetStatics();
};

}  // namespace game
