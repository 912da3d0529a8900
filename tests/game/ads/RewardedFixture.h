#pragma once
// The real "Game" scene (level/FlowFixture.h) on the simulated ad networks, both started and
// loading rewarded videos: the mediation network's from the start, the placement network's once
// the rewarded-video manager has prepared its placement. Videos last one second of frame time;
// the viewer closes them as the settings say (at the end by default).
//
//     Load(OneCarLevels(2));
//     TapToStart();
//     AppodealRewarded::instance->ShowRewardedVideo(RewardType::ads);
//     WatchAndCheck();

#include "engine/ui/Button.h"
#include "game/ads/AppodealInintializer.h"
#include "game/ads/AppodealRewarded.h"
#include "game/level/FlowFixture.h"
#include "game/ui/GameUIController.h"
#include "platform/AdMediationSdk.h"
#include "platform/AdPlacementSdk.h"
#include "services/SimulatedAdDevice.h"
#include "services/SimulatedAds.h"

namespace game::testing {

inline constexpr const char* kRewardedPlacement = "7d1e0c52-3a9b-4f86-b2d4-90c5e8a1f637";

class RewardedFixture : public FlowFixture {
protected:
    RewardedFixture() {
        services::AdSimulationSettings settings;
        settings.videoSeconds = 1.0;
        device = &services::InstallSimulatedAds(*runtime_, settings);
        mediation = runtime_->services().Get<platform::AdMediationSdk>();
        placement = runtime_->services().Get<platform::AdPlacementSdk>();
    }

    // Loads the levels, starts both networks and waits until both have a video.
    void LoadWithAds(const std::string& levels, bool mediationToo = true) {
        Load(levels);
        // A first launch's language answer may rebuild the scene: the networks are set up for
        // the scene that plays.
        AnswerFirstLaunch();
        AppodealInintializer::AdiveryRewardedID = kRewardedPlacement;
        if (mediationToo) {
            mediation->Initialize("3f9c0b7e1a2d4c6b8e0f", platform::AdType::RewardedVideo);
            mediation->Cache(platform::AdType::RewardedVideo);
        }
        placement->Configure("b51e7c20-8d4a-4f39-a6e2-1c0d9f3b7a58");
        // The placement is prepared two seconds after the scene starts and loads in one.
        Advance(AppodealRewarded::kPrepareDelaySeconds + device->settings().loadSeconds + 0.1);
    }

    // Lets the video play and close, the game come back and the reward check run.
    void WatchAndCheck() {
        ASSERT_TRUE(StepUntil([this] { return device->FullScreenShowing(); }, 1.0)) << "no video showed";
        ASSERT_TRUE(
            StepUntil([this] { return !device->FullScreenShowing() && !runtime_->applicationPaused(); },
                      device->settings().videoSeconds + 5.0));
        Advance(AppodealRewarded::kResumeCheckSeconds + 0.1);
    }

    // The application goes to the background and comes back without an ad (a phone call).
    void PauseAndResume() {
        runtime_->SetApplicationPaused(true);
        Advance(runtime_->frameTime());
        runtime_->SetApplicationPaused(false);
        Advance(AppodealRewarded::kResumeCheckSeconds + 0.1);
    }

    static bool NoInternetShown() { return hud()->NoInternet->activeSelf(); }

    // The scene's, found again at each use: a scene rebuild replaces them.
    static AppodealRewarded* rewarded() { return AppodealRewarded::instance; }
    static GameUIController* hud() { return GameUIController::instance; }

    services::SimulatedAdDevice* device = nullptr;
    platform::AdMediationSdk* mediation = nullptr;
    platform::AdPlacementSdk* placement = nullptr;
};

}  // namespace game::testing
