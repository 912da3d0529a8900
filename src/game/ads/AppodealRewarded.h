#pragma once
// The rewarded-video manager: six buttons ask it for a video, each naming the RewardType it
// earns (a skip, free coins, the multiplied win, extra moves or extra time). It shows a video
// from the mediation network, else from the placement network, shows the busy indicator while
// it waits, learns from the networks' callbacks whether the video was watched to its end, and
// half a second after the game comes back to the foreground grants the pending reward once.
//
// One request at a time: a new request replaces the pending one (its reward, its success and
// its watchdog), so a request that finds no video never pays from an earlier video's success,
// and an older watchdog never reports over a newer request. Five seconds of game time after a
// request, unless its video was watched, the watchdog brings the free-coins button back, hides
// the busy indicator and opens the HUD's no-connection panel. Each grant first checks that the
// place it was asked from still holds (RewardContext.h); if not it grants nothing, with a line
// in the log.
//
// Scene reference: `BusyIndicator`, an object with an Animator answering "Show" and "Hide"
// (may be absent). The component registers itself with the mediation network as its rewarded
// listener when created, and prepares the placement network's rewarded placement
// (AppodealInintializer::AdiveryRewardedID) two seconds later.

#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/RoutineSlot.h"
#include "engine/SingleInstance.h"
#include "game/ads/RewardContext.h"
#include "game/ads/RewardType.h"
#include "platform/AdMediationSdk.h"
#include "platform/AdPlacementSdk.h"

namespace engine {
class GameObject;
}

namespace game {

class AppodealRewarded : public engine::SingleInstance<AppodealRewarded>,
                         public platform::RewardedVideoCallbacks {
public:
    static constexpr float kWatchdogSeconds = 5.0f;
    static constexpr float kResumeCheckSeconds = 0.5f;
    static constexpr float kPrepareDelaySeconds = 2.0f;
    // The multiplied-coins reward rains this many times the win's payout on top of it.
    static constexpr int kCoin2xExtraRain = 4;
    static constexpr int kCoin2xPayoutFactor = 5;

    static inline AppodealRewarded*& instance = singleInstance_;

    // The pending request: its reward has been granted; what it grants; its video was watched.
    bool RewardGotten = false;
    RewardType rewardtype = RewardType::None;
    bool SuccesShowed = false;
    engine::GameObject* BusyIndicator = nullptr;
    std::shared_ptr<platform::AdPlacementListener> listener;

    // [Requests]
    void ShowRewardedVideo(RewardType RT);
    // Only asks the networks for a video; the pending reward is left as it is.
    void ShowRewardedVid();
    void ShowDailyRewardedVideo();

    // [Grants]
    // Grants `RT` once per request, if `status` says the video was watched.
    void GetReward(RewardType RT, bool status);
    void Skiplvl();
    void AdsReward(bool haveReward);
    void coin2x(bool Success);

    // [Mediation network]
    void onRewardedVideoLoaded(bool precache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoClicked() override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoFinished(double amount, const std::string& name) override;
    void onRewardedVideoExpired() override;

    // [Placement network]
    void OnAdiveryRewardedLoaded(const std::string& placementId);
    void OnAdiveryRewardedClosed(const platform::PlacementReward& reward);
    void OnErrorAdivery(const platform::PlacementError& error);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine HideWaiting();
    engine::Routine CheckStatus();
    engine::Routine PrepareAdiveryRewarded();
    void ShowBusyIndicator();
    void HideBusyIndicator();
    platform::AdMediationSdk* Mediation() const;
    platform::AdPlacementSdk* Placement() const;

    RewardContext context_;
    engine::RoutineSlot watchdog_;
};

}  // namespace game
