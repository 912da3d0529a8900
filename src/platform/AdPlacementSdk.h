#pragma once
// The ad network addressed by placement identifiers, as the game sees it: configure it with the
// application's id, prepare a placement, show it when it is loaded; banners are objects of their
// own. What happens comes back through the events of a listener. The program adds one to the
// runtime's services:
//
//     auto listener = std::make_shared<platform::AdPlacementListener>();
//     listener->OnRewardedAdClosed.Add([](const platform::PlacementReward& reward) { ... });
//     sdk.AddListener(listener);  // held weakly: dropping the listener unregisters it
//     sdk.PrepareRewardedAd(placementId);
//
// Events never arrive inside the call that causes them: they are queued and delivered on the main
// thread between frames. A full-screen ad sends the game to the background first (the application
// pause) and brings it back after OnRewardedAdClosed / OnInterstitialAdClosed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// An event that any number of handlers hear, in the order they were added.
template <class... Args>
class AdEvent {
public:
    void Add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void Invoke(Args... args) const {
        const auto handlers = handlers_;  // a handler may add another
        for (const auto& handler : handlers) {
            handler(args...);
        }
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

struct PlacementError {
    std::string PlacementId;
    std::string Reason;
};

struct PlacementReward {
    std::string PlacementId;
    bool IsRewarded = false;  // the video was watched to its end
};

struct AdPlacementListener {
    AdEvent<const PlacementError&> OnError;
    AdEvent<const std::string&> OnInterstitialAdLoaded;  // the placement id
    AdEvent<const std::string&> OnInterstitialAdClosed;
    AdEvent<const std::string&> OnRewardedAdLoaded;
    AdEvent<const PlacementReward&> OnRewardedAdClosed;
};

// A banner of one placement. Destroying the object takes the banner off the screen.
class PlacementBannerAd {
public:
    enum class Type { Banner = 0 };
    enum class Position { Top = 0, Bottom = 1 };

    virtual ~PlacementBannerAd() = default;
    virtual void LoadAd() = 0;
    // Shows the banner once it has loaded (at once if it has).
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;
};

class AdPlacementSdk {
public:
    virtual ~AdPlacementSdk() = default;

    virtual void Configure(const std::string& appId) = 0;
    virtual void PrepareInterstitialAd(const std::string& placementId) = 0;
    virtual void PrepareRewardedAd(const std::string& placementId) = 0;
    virtual bool IsLoaded(const std::string& placementId) const = 0;
    // Shows the placement's ad if it is loaded; false (and an error event) when it cannot.
    virtual bool Show(const std::string& placementId) = 0;
    virtual void AddListener(std::weak_ptr<AdPlacementListener> listener) = 0;
    virtual std::unique_ptr<PlacementBannerAd> CreateBanner(const std::string& placementId,
                                                            PlacementBannerAd::Type type,
                                                            PlacementBannerAd::Position position) = 0;
};

}  // namespace platform
