// The banner on the simulated phone: none before the fifth level, the mediation network's from
// there on, and one fallback banner of the placement network while the mediation one fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AdOverlay.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/ads/AppodealBanner.h"
#include "kit/PrefsSettings.h"
#include "platform/BuildSettings.h"
#include "services/SimulatedAdDevice.h"
#include "services/SimulatedAds.h"
#include "support/TestGameSession.h"

namespace game {
namespace {

using services::AdShowRecord;

// Each test calls StartOn first: it sets device_ and starts the session, and the helpers that read
// device_ depend on it.
class BannerTest : public ::testing::Test {
protected:
    // The player on `level` (counted from 1), the phone's ads filling or not.
    void StartOn(int level, bool fill = true) {
        // The build settings and the simulated networks are in the services before
        // session_.Start(), so the ad components find them when the scene starts. Anything added
        // after Start would come too late for the loads that the start asks for.
        platform::BuildSettings settings;
        settings.ads.mediationKey = "a9c4d02e7b6f15e8d3a70c9b4e2f6d18a5c7e09b3d4f6a21";
        settings.ads.placementKey = "3e8a41c2-9d07-4b5f-8c63-1f0e2d9ab4c7";
        settings.ads.bannerPlacement = "c2b9e5d8-0f13-4a6e-9b27-5d84f1c0e3a9";
        session_.runtime().services().Emplace<platform::BuildSettings>(settings);
        services::AdSimulationSettings ads;
        ads.fill = fill;
        device_ = &services::InstallSimulatedAds(session_.runtime(), ads);
        // The stored ids count from 0 while `level` counts from 1, so StartOn(5) stores 4 under
        // both keys.
        session_.settings().SetInt(kit::PrefsSettings::Key::CurrentLevelID, level - 1);
        session_.settings().SetInt(kit::PrefsSettings::Key::ActualLevelID, level - 1);
        session_.Start();
        // The networks load what the set-up asked them to.
        Advance(2.0);
    }
    // Moves game time on, which the simulated networks need before a load or a show has its
    // outcome; nothing settles between two calls without it.
    void Advance(double seconds) { session_.runtime().advance(seconds); }
    // What a level start does (the kit's UIController::SetLevel).
    void LevelStarts() {
        AppodealBanner::instance->LoadBanner();
        // Gives the banner's show, and a fallback's after it, time to settle before a test looks
        // at the records.
        Advance(1.5);
    }
    // The history of banner shows, oldest first, with failures and hides among them. Other ad
    // types are left out, so a test can compare the whole list exactly.
    std::vector<AdShowRecord> BannerRecords() const {
        std::vector<AdShowRecord> banners;
        for (const AdShowRecord& record : device_->records()) {
            if (record.type == "banner") {
                banners.push_back(record);
            }
        }
        return banners;
    }
    // What is on the screen now, as opposed to the history in BannerRecords. It is a reference
    // into the device's overlay, so each call sees the present strips.
    const std::vector<engine::AdOverlay::BannerStrip>& Strips() const { return device_->overlay().banners; }

    // Declared before the session, so it is there before the session is built and outlives it.
    engine::CaptureLog log_;
    support::TestGameSession session_;
    // Borrowed from InstallSimulatedAds, and null until StartOn has run.
    services::SimulatedAdDevice* device_ = nullptr;
};

// Has to equal the bannerPlacement that StartOn puts in the build settings, because the fallback's
// records carry that id.
constexpr const char* kPlacementBanner = "c2b9e5d8-0f13-4a6e-9b27-5d84f1c0e3a9";

struct EarlyLevel {
    int level;
    bool fill;
};

// BannerTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EarlyLevelBanner : public BannerTest, public ::testing::WithParamInterface<EarlyLevel> {};

TEST_P(EarlyLevelBanner, AsksForNoBannerOfEitherKind) {
    StartOn(GetParam().level, GetParam().fill);
    LevelStarts();
    // A failure that reaches the banner still makes no fallback there.
    AppodealBanner::instance->onBannerFailedToLoad();
    AppodealBanner::instance->onBannerShowFailed();
    Advance(1.5);
    // A show that fails is recorded as well, as "show failed", so an empty list rules out more
    // than a visible banner.
    EXPECT_EQ(BannerRecords(), std::vector<AdShowRecord>{});
    EXPECT_TRUE(Strips().empty());
    EXPECT_EQ(AppodealBanner::instance->adiveryBanner, nullptr);
}

INSTANTIATE_TEST_SUITE_P(LevelsOneToFour, EarlyLevelBanner,
                         ::testing::Values(EarlyLevel{1, true}, EarlyLevel{2, false}, EarlyLevel{3, true},
                                           EarlyLevel{4, true}, EarlyLevel{4, false}),
                         [](const auto& param) {
                             // The suffix keeps the two cases of level 4 apart, as level4_fill and
                             // level4_noFill; the test names of a suite must be unique.
                             return "level" + std::to_string(param.param.level) +
                                    (param.param.fill ? "_fill" : "_noFill");
                         });

TEST_F(BannerTest, TheFifthLevelShowsTheMediationBannerAcrossTheBottom) {
    StartOn(5);
    LevelStarts();
    EXPECT_EQ(BannerRecords(), (std::vector<AdShowRecord>{{"banner", "mediation", "default", "shown"}}));
    // The checks below index the first strip, so the test has to stop here if there is none.
    ASSERT_EQ(Strips().size(), 1u);
    const engine::AdOverlay& overlay = device_->overlay();
    EXPECT_EQ(Strips()[0].rect.min, engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(Strips()[0].rect.size.x, overlay.screenSize.x);
    EXPECT_GT(overlay.BottomBand(), 0.0f);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "onBannerShown"));
}

TEST_F(BannerTest, ALevelStartBeforeTheBannerHasLoadedShowsNothing) {
    StartOn(6, false);
    LevelStarts();
    // The list covers both networks, so this also says that no fallback banner was shown.
    EXPECT_EQ(BannerRecords(), std::vector<AdShowRecord>{});
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Show Adivery Banner on load error event"));
}

TEST_F(BannerTest, AFailureShowsOneFallbackUntilAMediationBannerShows) {
    StartOn(7);
    // Switched on after StartOn, so the mediation banner has loaded and it is the show that fails.
    device_->settings().showFails = true;
    LevelStarts();
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "onBannerShowFailed"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Adivery Banner Load"));
    ASSERT_EQ(Strips().size(), 1u);
    EXPECT_EQ(Strips()[0].network, "placement");
    EXPECT_EQ(Strips()[0].rect.min.y, 0.0f);

    // The fallback is still on the screen here. The next level start shows a mediation banner, and
    // the single strip left proves that the fallback made way for it.
    device_->settings().showFails = false;
    LevelStarts();
    ASSERT_EQ(Strips().size(), 1u);
    EXPECT_EQ(Strips()[0].network, "mediation");
    // The order matters: the mediation banner is recorded as shown before the fallback is recorded
    // as hidden.
    EXPECT_EQ(BannerRecords(),
              (std::vector<AdShowRecord>{{"banner", "mediation", "default", "show failed"},
                                         {"banner", "placement", kPlacementBanner, "shown"},
                                         {"banner", "mediation", "default", "shown"},
                                         {"banner", "placement", kPlacementBanner, "hidden"}}));
}

TEST_F(BannerTest, RepeatedFailuresKeepOneFallbackBanner) {
    StartOn(8);
    device_->settings().showFails = true;
    for (int start = 0; start < 4; ++start) {
        LevelStarts();
        // Each of the four rounds brings two failures, the level start's failed show and this
        // reported load failure, so eight failures share one fallback.
        AppodealBanner::instance->onBannerFailedToLoad();
        Advance(1.5);
    }
    ASSERT_EQ(Strips().size(), 1u);
    int fallbacksShown = 0;
    for (const AdShowRecord& record : BannerRecords()) {
        fallbacksShown += record.network == "placement" && record.outcome == "shown" ? 1 : 0;
    }
    // Counting the "shown" records also catches a fallback that was taken down and shown again in
    // between, which the single strip above would not reveal.
    EXPECT_EQ(fallbacksShown, 1);

    // Hidden by a mediation banner, the same fallback comes back when the mediation one goes.
    const platform::PlacementBannerAd* fallback = AppodealBanner::instance->adiveryBanner.get();
    device_->settings().showFails = false;
    LevelStarts();
    AppodealBanner::instance->HideAppodealBanner();
    AppodealBanner::instance->onBannerFailedToLoad();
    Advance(0.5);
    ASSERT_EQ(Strips().size(), 1u);
    EXPECT_EQ(Strips()[0].network, "placement");
    // The fallback is hidden and shown again as the same object; adiveryBanner keeps it while a
    // mediation banner is up.
    EXPECT_EQ(AppodealBanner::instance->adiveryBanner.get(), fallback);
}

}  // namespace
}  // namespace game
