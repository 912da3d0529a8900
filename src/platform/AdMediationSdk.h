#pragma once
// The ad-mediation network as the game sees it: ads are addressed by ad-type bit flags, loaded
// ("cached") ahead of time, and shown full-screen or as a banner view. The program adds one to
// the runtime's services; the game looks it up where it shows an ad:
//
//     auto* ads = runtime().services().Get<platform::AdMediationSdk>();
//     if (ads && ads->IsLoaded(platform::AdType::RewardedVideo)) ads->Show(platform::AdType::RewardedVideo);
//
// Callbacks never arrive inside the call that causes them: they are queued and delivered on the
// main thread between frames, in the order a phone gives them. A full-screen ad sends the game to
// the background first (the application pause), and it comes back after the ad has closed, so a
// watched rewarded video reads: pause, onRewardedVideoShown, onRewardedVideoFinished,
// onRewardedVideoClosed(true), resume. A listener is held by address: unregister it (pass
// nullptr) before it is destroyed.

#include <string>

namespace platform {

// Ad types, combined with |. The banner positions are types of their own.
namespace AdType {
inline constexpr int Interstitial = 3;
inline constexpr int Banner = 4;
inline constexpr int BannerBottom = 8;
inline constexpr int BannerTop = 16;
inline constexpr int BannerView = 64;
inline constexpr int RewardedVideo = 128;
inline constexpr int MediumRectangle = 512;
}  // namespace AdType

// Where a banner view stands; the numbers are the network's own codes.
enum class BannerHorizontal {
    BANNER_HORIZONTAL_SMART = -1,  // the full width
    BANNER_HORIZONTAL_CENTER = -2,
    BANNER_HORIZONTAL_RIGHT = -3,
    BANNER_HORIZONTAL_LEFT = -4,
};
enum class BannerVertical { BANNER_TOP = 16, BANNER_BOTTOM = 8 };

class RewardedVideoCallbacks {
public:
    virtual ~RewardedVideoCallbacks() = default;
    virtual void onRewardedVideoLoaded(bool precache) = 0;
    virtual void onRewardedVideoFailedToLoad() = 0;
    virtual void onRewardedVideoShowFailed() = 0;
    virtual void onRewardedVideoShown() = 0;
    virtual void onRewardedVideoClicked() = 0;
    // `finished`: the video was watched to its end.
    virtual void onRewardedVideoClosed(bool finished) = 0;
    virtual void onRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void onRewardedVideoExpired() = 0;
};

class BannerCallbacks {
public:
    virtual ~BannerCallbacks() = default;
    // `height` in density-independent points.
    virtual void onBannerLoaded(int height, bool isPrecache) = 0;
    virtual void onBannerFailedToLoad() = 0;
    virtual void onBannerShown() = 0;
    virtual void onBannerClicked() = 0;
    virtual void onBannerExpired() = 0;
    virtual void onBannerShowFailed() = 0;
};

class AdMediationSdk {
public:
    virtual ~AdMediationSdk() = default;

    // Starts the network for the given ad types; nothing loads before this.
    virtual void Initialize(const std::string& appKey, int adTypes) = 0;
    // Starts loading the given types (a failure comes back as a callback).
    virtual void Cache(int adTypes) = 0;
    // With auto-cache on, a type loads again after each show, and after a failed load.
    virtual void SetAutoCache(int adTypes, bool autoCache) = 0;
    // True when every type named is loaded.
    virtual bool IsLoaded(int adTypes) const = 0;
    // Shows a full-screen ad (interstitial or rewarded video) or the banner at the position its
    // flag names; false when nothing could be shown.
    virtual bool Show(int adTypes, const std::string& placement = "default") = 0;
    // Hides what the types name: a banner goes, a full-screen ad closes as if its close button
    // were pressed.
    virtual void Hide(int adTypes) = 0;
    // The banner view, at a position; false when no banner is loaded.
    virtual bool ShowBannerView(BannerVertical y, BannerHorizontal x, const std::string& placement) = 0;
    virtual void HideBannerView() = 0;
    // Hides and forgets the loaded ads of the types named (a banner must then be cached again).
    virtual void Destroy(int adTypes) = 0;

    virtual void SetRewardedVideoCallbacks(RewardedVideoCallbacks* callbacks) = 0;
    virtual void SetBannerCallbacks(BannerCallbacks* callbacks) = 0;
};

}  // namespace platform
