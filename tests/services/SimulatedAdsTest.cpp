/*
 * Drives the simulated ad device through its two network interfaces, mediation and placement, and
 * checks what the game hears and in which order. The fixture sends both networks' callbacks and
 * the application's pause and resume into one journal, so the order across these sources can be
 * compared. Time moves when a test advances the runtime: typically it requests an ad, advances 1.5
 * s for the load, shows the ad and advances again. VideoTest runs one such script over a table of
 * cases for both networks; the other tests cover clocks, input, banners, listener lifetime and
 * show records.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/AdOverlay.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PointerEvent.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerSink.h"
#include "engine/input/ScreenMetrics.h"
#include "platform/AdMediationSdk.h"
#include "platform/AdPlacementSdk.h"
#include "services/SimulatedAdDevice.h"
#include "services/SimulatedAds.h"

namespace services {
namespace {

using Journal = std::vector<std::string>;
using platform::AdType::RewardedVideo;

constexpr const char* kRewardedPlacement = "5a2c8e1f-b7d3-4098-8e4b-3c6f9a0d2e71";
constexpr const char* kBannerPlacement = "c2b9e5d8-0f13-4a6e-9b27-5d84f1c0e3a9";

// Hears what the game hears of the application going away and coming back.
class PauseJournal : public engine::Component {
public:
    explicit PauseJournal(Journal& journal) : journal_(journal) {}
    void OnApplicationPause(bool paused) override { journal_.push_back(paused ? "pause" : "resume"); }

private:
    Journal& journal_;
};

// Implements both callback interfaces, so one object can be registered for videos and for banners.
// The finished flag and the banner height become part of the entry; other arguments are dropped.
// The journal is held by reference and must outlive this object.
class CallbackJournal : public platform::RewardedVideoCallbacks, public platform::BannerCallbacks {
public:
    explicit CallbackJournal(Journal& journal) : journal_(journal) {}
    void onRewardedVideoLoaded(bool) override { Note("loaded"); }
    void onRewardedVideoFailedToLoad() override { Note("failedToLoad"); }
    void onRewardedVideoShowFailed() override { Note("showFailed"); }
    void onRewardedVideoShown() override { Note("shown"); }
    void onRewardedVideoClicked() override { Note("clicked"); }
    void onRewardedVideoClosed(bool finished) override {
        Note(finished ? "closed:finished" : "closed:unfinished");
    }
    void onRewardedVideoFinished(double, const std::string&) override { Note("finished"); }
    void onRewardedVideoExpired() override { Note("expired"); }
    void onBannerLoaded(int height, bool) override { Note("bannerLoaded:" + std::to_string(height)); }
    void onBannerFailedToLoad() override { Note("bannerFailedToLoad"); }
    void onBannerShown() override { Note("bannerShown"); }
    void onBannerClicked() override { Note("bannerClicked"); }
    void onBannerExpired() override { Note("bannerExpired"); }
    void onBannerShowFailed() override { Note("bannerShowFailed"); }

private:
    void Note(const std::string& entry) { journal_.push_back(entry); }
    Journal& journal_;
};

// Adds downs, drags and ups into one number, enough to tell that nothing arrived or that exactly
// one whole gesture did.
class CountingSink : public engine::PointerSink {
public:
    void PointerDown(const engine::PointerEvent&) override { ++events; }
    void PointerDrag(const engine::PointerEvent&) override { ++events; }
    void PointerUp(const engine::PointerEvent&) override { ++events; }
    int events = 0;
};

// A runtime with the simulated phone on a 540 x 960 screen, both networks started, and journals
// of what the game would hear.
class SimulatedAdsTest : public ::testing::Test {
protected:
    // The banner rectangles expected further down are worked out from this 540 x 960 screen, so
    // changing the size changes them too.
    explicit SimulatedAdsTest(AdSimulationSettings settings = {}) {
        runtime.services().Emplace<engine::ScreenMetrics>().SetSize(540, 960);
        device = &InstallSimulatedAds(runtime, settings);
        runtime.scene().CreateGameObject("game").AddComponent<PauseJournal>(journal);
        mediation = runtime.services().Get<platform::AdMediationSdk>();
        placement = runtime.services().Get<platform::AdPlacementSdk>();
        // Callbacks are registered before anything is loaded, so the journal holds the entries of
        // the first load as well.
        mediation->SetRewardedVideoCallbacks(&callbacks);
        mediation->SetBannerCallbacks(&callbacks);
        mediation->Initialize("a9c4d02e7b6f15e8d3a70c9b4e2f6d18a5c7e09b3d4f6a21", 711);
        placement->Configure("3e8a41c2-9d07-4b5f-8c63-1f0e2d9ab4c7");
        listener->OnError.Add([this](const auto& error) { journal.push_back("error:" + error.Reason); });
        listener->OnRewardedAdLoaded.Add([this](const auto&) { journal.push_back("loaded"); });
        // A placement close is written as rewarded or unrewarded, a mediation close as finished or
        // unfinished, so the two cannot be mistaken for each other in a journal.
        listener->OnRewardedAdClosed.Add([this](const auto& reward) {
            journal.push_back(reward.IsRewarded ? "closed:rewarded" : "closed:unrewarded");
        });
        placement->AddListener(listener);
    }

    // Steps exactly one frame, for tests that need the first frame after a call, when deferred
    // callbacks arrive.
    void Frame() { runtime.advance(runtime.frameTime()); }

    engine::Runtime runtime;
    SimulatedAdDevice* device = nullptr;
    platform::AdMediationSdk* mediation = nullptr;
    platform::AdPlacementSdk* placement = nullptr;
    // Declared before callbacks, whose initialiser binds a reference to it.
    Journal journal;
    CallbackJournal callbacks{journal};
    std::shared_ptr<platform::AdPlacementListener> listener =
        std::make_shared<platform::AdPlacementListener>();
};

// One rewarded video from request to the game's return, through either network.
struct VideoCase {
    // Used as the suffix of the generated test name, so it must be unique in the suite and hold
    // only letters, digits and underscores.
    const char* name;
    bool placementNetwork;
    // Changes the device's live settings after the fixture is built, so a case states only what
    // differs from the defaults.
    std::function<void(AdSimulationSettings&)> settle;  // the settings for this case
    bool shows;                                         // what the show call answers
    Journal heard;                                      // from the show call on
    // Text expected in the last show record, which is written for refused shows too.
    const char* outcome;
};

class VideoTest : public SimulatedAdsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoTest, CallbacksComeInThePhonesOrderAndNeverInsideTheShowCall) {
    const VideoCase& c = GetParam();
    // Must come before the request, so that a setting such as fill already holds when the load is
    // made.
    c.settle(device->settings());
    engine::CaptureLog log;
    if (c.placementNetwork) {
        placement->PrepareRewardedAd(kRewardedPlacement);
    } else {
        mediation->Cache(RewardedVideo);
    }
    runtime.advance(1.5);
    // Drops what the load itself reported, such as "loaded" or "error:no fill", so that c.heard
    // starts at the show call.
    journal.clear();

    const bool shown =
        c.placementNetwork ? placement->Show(kRewardedPlacement) : mediation->Show(RewardedVideo);
    EXPECT_EQ(shown, c.shows);
    // The message is evaluated only when the check fails, that is when the journal has an entry,
    // so front() is never called on an empty vector.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_FALSE(runtime.applicationPaused());

    // The extra second leaves room for the ad to start, close and let the game resume. For a
    // refused show the same advance delivers the deferred failure entry.
    runtime.advance(device->settings().videoSeconds + 1.0);
    EXPECT_EQ(journal, c.heard);
    EXPECT_FALSE(runtime.applicationPaused());
    EXPECT_FALSE(device->overlay().FullScreen());
    // Stops the test here because back() on an empty vector is undefined.
    ASSERT_FALSE(device->records().empty());
    const AdShowRecord& record = device->records().back();
    EXPECT_EQ(record.type, "rewarded");
    EXPECT_EQ(record.network, c.placementNetwork ? "placement" : "mediation");
    // Mediation's Show was called without a placement name, which is recorded as "default".
    EXPECT_EQ(record.placement, c.placementNetwork ? kRewardedPlacement : "default");
    EXPECT_EQ(record.outcome, c.outcome);
}

// Changes nothing, but is still needed: settle is called for every case, and an empty
// std::function would throw.
void Defaults(AdSimulationSettings&) {}
void CloseEarly(AdSimulationSettings& s) {
    s.close = AdSimulationSettings::Close::Early;
}
// The video ends after 1 s, before the early close would come, so the case expects a finished,
// watched ad although Close::Early is set.
void CloseEarlyAfterAShortVideo(AdSimulationSettings& s) {
    s.close = AdSimulationSettings::Close::Early;
    s.videoSeconds = 1.0;
}
void NoFill(AdSimulationSettings& s) {
    s.fill = false;
}
// Unlike NoFill, the ad does load here and it is the show call that fails.
void ShowFails(AdSimulationSettings& s) {
    s.showFails = true;
}
// The callback to lose is chosen by its name, which each network spells its own way; hence one
// function for each.
void LoseMediationClosed(AdSimulationSettings& s) {
    s.lostCallback = "onRewardedVideoClosed";
}
void LosePlacementClosed(AdSimulationSettings& s) {
    s.lostCallback = "OnRewardedAdClosed";
}

// The networks differ in what they tell. Mediation reports shown, finished and closed, while the
// placement listener hears only the close and its reward. A show without a loaded ad is silent on
// mediation but an error on placement. When the close callback is lost, the game still resumes and
// the record still says "watched".
INSTANTIATE_TEST_SUITE_P(
    BothNetworks, VideoTest,
    ::testing::Values(
        VideoCase{"MediationWatched",
                  false,
                  Defaults,
                  true,
                  {"pause", "shown", "finished", "closed:finished", "resume"},
                  "watched"},
        VideoCase{"MediationClosedEarly",
                  false,
                  CloseEarly,
                  true,
                  {"pause", "shown", "closed:unfinished", "resume"},
                  "closed early"},
        VideoCase{"MediationShorterThanAnEarlyClose",
                  false,
                  CloseEarlyAfterAShortVideo,
                  true,
                  {"pause", "shown", "finished", "closed:finished", "resume"},
                  "watched"},
        VideoCase{"MediationNoFill", false, NoFill, false, {}, "not loaded"},
        VideoCase{"MediationShowFails", false, ShowFails, false, {"showFailed"}, "show failed"},
        VideoCase{"MediationLosesClosed",
                  false,
                  LoseMediationClosed,
                  true,
                  {"pause", "shown", "finished", "resume"},
                  "watched"},
        VideoCase{
            "PlacementWatched", true, Defaults, true, {"pause", "closed:rewarded", "resume"}, "watched"},
        VideoCase{"PlacementClosedEarly",
                  true,
                  CloseEarly,
                  true,
                  {"pause", "closed:unrewarded", "resume"},
                  "closed early"},
        VideoCase{"PlacementNoFill", true, NoFill, false, {"error:not loaded"}, "not loaded"},
        VideoCase{"PlacementShowFails", true, ShowFails, false, {"error:show failed"}, "show failed"},
        VideoCase{"PlacementLosesClosed", true, LosePlacementClosed, true, {"pause", "resume"}, "watched"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SimulatedAdsTest, ALoadWithoutFillReportsItsFailure) {
    device->settings().fill = false;
    mediation->Cache(RewardedVideo);
    placement->PrepareRewardedAd(kRewardedPlacement);
    runtime.advance(1.5);
    // The entries follow the order of the requests, mediation first.
    EXPECT_EQ(journal, (Journal{"failedToLoad", "error:no fill"}));
    EXPECT_FALSE(mediation->IsLoaded(RewardedVideo));
    EXPECT_FALSE(placement->IsLoaded(kRewardedPlacement));
}

TEST_F(SimulatedAdsTest, TheCountdownRunsOnFrameTimeWhileGameTimeStandsStill) {
    mediation->Cache(RewardedVideo);
    runtime.advance(1.5);
    ASSERT_TRUE(mediation->Show(RewardedVideo));
    // The pause begins with the frame after the show call, so the readings below are taken once
    // game time has already stopped.
    Frame();
    ASSERT_TRUE(runtime.applicationPaused());
    const double gameTime = runtime.clock().time();
    const double left = device->overlay().fullScreen.secondsLeft;

    runtime.advance(4.0);
    // Exact equality is meant: not even one frame of game time may pass during the ad.
    EXPECT_EQ(runtime.clock().time(), gameTime);
    EXPECT_NEAR(device->overlay().fullScreen.secondsLeft, left - 4.0, 0.02);
    EXPECT_EQ(device->overlay().fullScreen.kind, engine::AdOverlay::Kind::RewardedVideo);

    // Four seconds of the countdown are already gone, so a full video length surely runs past its
    // end.
    runtime.advance(device->settings().videoSeconds);
    EXPECT_FALSE(runtime.applicationPaused());
    runtime.advance(1.0);
    // After the ad a second of frames must move game time again; 0.9 instead of 1.0 leaves slack
    // for frame rounding.
    EXPECT_GT(runtime.clock().time(), gameTime + 0.9);
}

TEST_F(SimulatedAdsTest, ThePlayersPressOnTheCloseButtonClosesTheAdAndNoPressReachesTheGame) {
    device->settings().close = AdSimulationSettings::Close::ByPlayer;
    CountingSink sink;
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    input.SetSink(&sink);
    mediation->Cache(RewardedVideo);
    runtime.advance(1.5);
    ASSERT_TRUE(mediation->Show(RewardedVideo));
    // Runs 5 s past the video's end to show that under ByPlayer the ad does not close by itself.
    runtime.advance(device->settings().videoSeconds + 5.0);
    EXPECT_TRUE(device->overlay().FullScreen()) << "the player has not closed it";

    input.Inject({engine::PointerPhase::Down, {20.0f, 20.0f}});
    input.Inject({engine::PointerPhase::Up, {20.0f, 20.0f}});
    Frame();
    EXPECT_TRUE(device->overlay().FullScreen()) << "a press off the button does nothing";

    // Copied by value, as the overlay changes once the ad closes.
    const engine::Rect close = device->overlay().fullScreen.closeButton;
    // y grows upwards: the button must lie above 960 x 0.8 = 768, while the press at (20, 20) was
    // near the bottom left corner.
    EXPECT_GT(close.min.y, 960.0f * 0.8f) << "the button sits at the top";
    input.Inject({engine::PointerPhase::Down, close.center()});
    input.Inject({engine::PointerPhase::Up, close.center()});
    runtime.advance(0.5);
    EXPECT_FALSE(device->overlay().FullScreen());
    EXPECT_EQ(journal, (Journal{"loaded", "pause", "shown", "finished", "closed:finished", "resume"}));
    // Covers both presses, the one off the button and the one on it.
    EXPECT_EQ(sink.events, 0);
}

TEST_F(SimulatedAdsTest, TheBackKeyClosesOnlyAFinishedAdAndNeverReachesTheGame) {
    device->settings().close = AdSimulationSettings::Close::ByPlayer;
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    mediation->Cache(RewardedVideo);
    runtime.advance(1.5);
    ASSERT_TRUE(mediation->Show(RewardedVideo));
    // Lands in the middle of the video, where the back key must have no effect.
    runtime.advance(2.0);
    input.InjectBackKey();
    runtime.advance(1.0);
    EXPECT_TRUE(device->overlay().FullScreen()) << "mid-video, back does nothing";

    runtime.advance(device->settings().videoSeconds);
    input.InjectBackKey();
    Frame();
    EXPECT_FALSE(device->overlay().FullScreen());
    bool backReachedTheGame = false;
    // Watches half a minute's worth of no time but 30 single frames, since a key held back during
    // the ad could otherwise surface late. The flag is or-ed so that a later frame cannot erase a
    // hit.
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        backReachedTheGame = backReachedTheGame || input.BackKeyDown();
    }
    EXPECT_FALSE(backReachedTheGame);
    EXPECT_EQ(device->records().back().outcome, "watched");
}

TEST_F(SimulatedAdsTest, TheMediationBannerViewStandsWhereItsPositionCodesSay) {
    mediation->Cache(platform::AdType::Banner);
    runtime.advance(1.5);
    // The ad was cached as Banner, yet it also answers for the type that names a position.
    ASSERT_TRUE(mediation->IsLoaded(platform::AdType::BannerBottom));
    journal.clear();

    using platform::BannerHorizontal;
    using platform::BannerVertical;
    ASSERT_TRUE(mediation->ShowBannerView(BannerVertical::BANNER_BOTTOM,
                                          BannerHorizontal::BANNER_HORIZONTAL_SMART, "default"));
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, (Journal{"bannerShown"}));
    ASSERT_EQ(device->overlay().banners.size(), 1u);
    // A rectangle is its lower left corner and its size: the smart banner spans the full width of
    // 540 and stands on the bottom edge, 75 high, which is also the height of the bottom band.
    EXPECT_EQ(device->overlay().banners[0].rect, (engine::Rect{{0.0f, 0.0f}, {540.0f, 75.0f}}));
    EXPECT_EQ(device->overlay().BottomBand(), 75.0f);

    // Shown again elsewhere, the one view moves.
    mediation->ShowBannerView(BannerVertical::BANNER_TOP, BannerHorizontal::BANNER_HORIZONTAL_RIGHT,
                              "default");
    ASSERT_EQ(device->overlay().banners.size(), 1u);
    // Flush with the top right corner: 540 - 480 = 60 and 960 - 75 = 885. With nothing left at the
    // bottom, the band falls back to 0.
    EXPECT_EQ(device->overlay().banners[0].rect, (engine::Rect{{60.0f, 885.0f}, {480.0f, 75.0f}}));
    EXPECT_EQ(device->overlay().BottomBand(), 0.0f);

    mediation->HideBannerView();
    EXPECT_TRUE(device->overlay().banners.empty());
}

TEST_F(SimulatedAdsTest, AMediationBannerThatCannotShowSaysSo) {
    device->settings().fill = false;
    mediation->Cache(platform::AdType::Banner);
    runtime.advance(1.5);
    EXPECT_FALSE(mediation->ShowBannerView(platform::BannerVertical::BANNER_BOTTOM,
                                           platform::BannerHorizontal::BANNER_HORIZONTAL_SMART, "default"));
    Frame();
    // The first entry comes from the load during the advance, the second from the refused show,
    // one frame later.
    EXPECT_EQ(journal, (Journal{"bannerFailedToLoad", "bannerShowFailed"}));
    EXPECT_TRUE(device->overlay().banners.empty());
}

TEST_F(SimulatedAdsTest, APressOnABannerIsItsClickNotTheGames) {
    CountingSink sink;
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    input.SetSink(&sink);
    mediation->Cache(platform::AdType::Banner);
    runtime.advance(1.5);
    mediation->Show(platform::AdType::BannerBottom);
    Frame();
    journal.clear();
    // This press starts and ends at y 30, inside the banner's 75, and gives the single click.
    input.Inject({engine::PointerPhase::Down, {270.0f, 30.0f}});
    input.Inject({engine::PointerPhase::Up, {270.0f, 30.0f}});
    // This one starts at y 500, above the banner, and then moves onto it. Where the press went
    // down decides who owns it, so all three events go to the game and no second click is counted.
    input.Inject({engine::PointerPhase::Down, {270.0f, 500.0f}});
    input.Inject({engine::PointerPhase::Move, {270.0f, 30.0f}});
    input.Inject({engine::PointerPhase::Up, {270.0f, 30.0f}});
    Frame();
    EXPECT_EQ(journal, (Journal{"bannerClicked"}));
    EXPECT_EQ(sink.events, 3) << "the press that began above the banner is the game's, down, drag and up";
}

TEST_F(SimulatedAdsTest, APlacementBannerShowsOnceLoadedAndGoesWithItsObject) {
    auto banner = placement->CreateBanner(kBannerPlacement, platform::PlacementBannerAd::Type::Banner,
                                          platform::PlacementBannerAd::Position::Bottom);
    banner->LoadAd();
    // Showing before the load is done is remembered: the banner appears once loaded, without
    // another call.
    banner->Show();
    EXPECT_FALSE(banner->IsShowing()) << "not loaded yet";
    runtime.advance(1.5);
    EXPECT_TRUE(banner->IsShowing());
    ASSERT_EQ(device->overlay().banners.size(), 1u);
    EXPECT_EQ(device->overlay().banners[0].network, "placement");
    EXPECT_EQ(device->overlay().BottomBand(), 75.0f);

    banner->Hide();
    EXPECT_TRUE(device->overlay().banners.empty());
    // A hidden banner comes back at once, with no new load.
    banner->Show();
    EXPECT_EQ(device->overlay().banners.size(), 1u);
    // Destroying the object takes its banner off the screen and leaves "hidden" as the last
    // record.
    banner.reset();
    EXPECT_TRUE(device->overlay().banners.empty());
    EXPECT_EQ(device->records().back(), (AdShowRecord{"banner", "placement", kBannerPlacement, "hidden"}));
}

TEST_F(SimulatedAdsTest, AListenerDroppedByTheGameHearsNothingMore) {
    placement->PrepareRewardedAd(kRewardedPlacement);
    // Drops the test's reference while the load is still under way. The network must not keep the
    // listener alive, or "loaded" would reach the journal; the load itself still completes.
    listener.reset();
    runtime.advance(1.5);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(placement->IsLoaded(kRewardedPlacement));
}

TEST_F(SimulatedAdsTest, AnInterstitialIsRecordedAndLoadsAgainWithAutoCache) {
    mediation->SetAutoCache(platform::AdType::Interstitial, true);
    mediation->Cache(platform::AdType::Interstitial);
    runtime.advance(1.5);
    ASSERT_TRUE(mediation->Show(platform::AdType::Interstitial, "level end"));
    // The second after the ad's end leaves time for the close and for the automatic reload, which
    // is checked below without another Cache call.
    runtime.advance(device->settings().interstitialSeconds + 1.0);
    EXPECT_EQ(device->TakeRecords(),
              (std::vector<AdShowRecord>{{"interstitial", "mediation", "level end", "closed"}}));
    // Taking the records also empties the list, so a second call returns none.
    EXPECT_TRUE(device->TakeRecords().empty());
    EXPECT_TRUE(mediation->IsLoaded(platform::AdType::Interstitial));
    EXPECT_EQ(journal, (Journal{"pause", "resume"})) << "no rewarded callback for an interstitial";
}

}  // namespace
}  // namespace services
