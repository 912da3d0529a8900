// Rewarded videos on the real scene and the simulated networks: a request, its video, the
// reward granted once at the game's return, and the watchdog when no video was watched.

#include "game/ads/RewardedFixture.h"

#include "engine/ui/Text.h"
#include "game/level/ExtraLimit.h"
#include "game/level/LoseEvent.h"
#include "kit/CurrencyCloudController.h"
#include "kit/EnvironmentController.h"
#include "kit/StoreUIController.h"

#include <limits>

namespace game::testing {
namespace {

using platform::AdType::RewardedVideo;

// Two levels of two cars: a level is still in play after one car has left.
const char* const kTwoCarLevels = R"([{"size": [3, 4], "movableObjects": [[0, 0, 0, 0], [0, 2, 0, 0]]},
                                      {"size": [4, 4], "movableObjects": [[0, 1, 0, 0], [0, 3, 0, 0]]}])";

// Adds nothing to the fixture; it gives the tests without parameters a suite of their own, while
// the parameterized suites below derive from the same fixture.
class Rewarded : public RewardedFixture {};

TEST_F(Rewarded, WatchedFreeCoinsVideoPaysOnceEvenWhenTheGameComesBackAgain) {
    LoadWithAds(OneCarLevels(2));
    TapToStart();
    // The two amounts differ on purpose, so the checks can tell them apart. The 15 decides the
    // cloud's elements and the stored balance, 100 + 15 = 115; the 20 appears in the cloud's label
    // and in the store's counter, 100 + 20 = 120.
    controller->RewardCount = 15;
    store->coinsForAdsAmount = 20;
    SetSetting(Key::CoinsCountID, 100);
    auto* cloud = runtime_->scene().FindObjectOfType<kit::CurrencyCloudController>();
    ASSERT_NE(cloud, nullptr);

    hud()->WatchVideo();
    // Checked before any frame has run: the request itself turns the indicator on.
    ASSERT_TRUE(rewarded()->BusyIndicator != nullptr && rewarded()->BusyIndicator->activeSelf());
    EXPECT_TRUE(StepUntil([] { return !rewarded()->BusyIndicator->activeSelf(); }, 1.0))
        << "the shown video hides the indicator";
    ASSERT_TRUE(StepUntil([this] { return !runtime_->applicationPaused() && !device->FullScreenShowing(); }));
    // The reward check comes kResumeCheckSeconds after the game's return; the two extra frames
    // carry the test past it.
    Advance(AppodealRewarded::kResumeCheckSeconds + 2 * runtime_->frameTime());
    EXPECT_EQ(cloud->ActiveElements(), 15);
    EXPECT_EQ(cloud->LabelText(), "+20");
    EXPECT_EQ(Setting(Key::CoinsCountID), 100) << "the coins arrive with the cloud";

    // Waits for any change instead of for 115, so a wrong amount fails on the next line with its
    // value and not as a timeout.
    ASSERT_TRUE(StepUntil([this] { return Setting(Key::CoinsCountID) != 100; }, 3.0));
    EXPECT_EQ(Setting(Key::CoinsCountID), 115);
    EXPECT_TRUE(hud()->AddedCoin->activeSelf());
    // The counter takes kCounterSeconds to run up, so its text is read a little after that.
    Advance(kit::CurrencyCloudController::kCounterSeconds + 0.1);
    EXPECT_EQ(kit::StoreUIController::instance->CoinsAmountText->text(), "120");
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "rewardType: adsstatus: True"));

    // Each return to the game is a new chance to pay. The reward has been used up, so the balance
    // stays at 115, and once the watchdog's time has passed too, no panel has opened over a video
    // that was watched.
    PauseAndResume();
    PauseAndResume();
    Advance(AppodealRewarded::kWatchdogSeconds);
    EXPECT_EQ(Setting(Key::CoinsCountID), 115);
    EXPECT_FALSE(NoInternetShown());
}

// The free-coins amount is not trusted: below zero pays nothing (and says so), and a huge one
// fills the balance up without wrapping it round.
TEST_F(Rewarded, FreeCoinsAmountsBelowZeroPayNothingAndHugeOnesSaturate) {
    LoadWithAds(OneCarLevels(2));
    TapToStart();
    // With -5 the balance stays at 100; with the largest int, 100 more would overflow, so the
    // balance stops at that largest value.
    struct Case {
        int rewardCount;
        int balance;
        int expected;
    };
    for (const Case c :
         {Case{-5, 100, 100}, Case{std::numeric_limits<int>::max(), 100, std::numeric_limits<int>::max()}}) {
        SetSetting(Key::CoinsCountID, c.balance);
        controller->RewardCount = c.rewardCount;
        // Comes before each grant, because the wait below takes an active AddedCoin as the sign
        // that this round's reward has arrived.
        hud()->closeRewardPopUp();
        // The reward is handed over directly, without a video, since the amounts alone are under
        // test.
        rewarded()->AdsReward(true);
        // AddedCoin shows even when nothing is paid, so it proves that the grant ran and the
        // balance has to prove the amount.
        ASSERT_TRUE(StepUntil([this] { return hud()->AddedCoin->activeSelf(); }, 3.0)) << c.rewardCount;
        EXPECT_EQ(Setting(Key::CoinsCountID), c.expected) << c.rewardCount;
    }
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "the free-coins reward is negative (-5)"));
}

// Every way a video goes unwatched: the reward check grants nothing, and five seconds after the
// request the watchdog brings back the free-coins button and opens the no-connection panel.
struct UnwatchedCase {
    const char* name;
    // Changes the simulated phone's settings so that the video goes unwatched in this case's way.
    std::function<void(services::AdSimulationSettings&)> settle;
};

class UnwatchedVideo : public RewardedFixture, public ::testing::WithParamInterface<UnwatchedCase> {};

TEST_P(UnwatchedVideo, EndsInTheWatchdogsPanelWithoutAReward) {
    // Runs before the scene loads, so a case without fill has no video loaded from the start.
    GetParam().settle(device->settings());
    LoadWithAds(OneCarLevels(2));
    TapToStart();
    SetSetting(Key::CoinsCountID, 100);

    hud()->WatchVideo();
    EXPECT_FALSE(hud()->FreeCoinBtn->gameObject().activeSelf());
    // Long enough for a video of full length to end. If the game is not paused by then, the wait
    // below passes at once.
    Advance(1.0 + device->settings().videoSeconds);
    ASSERT_TRUE(StepUntil([this] { return !runtime_->applicationPaused(); }, 5.0));
    ASSERT_TRUE(StepUntil([this] { return NoInternetShown(); }, AppodealRewarded::kWatchdogSeconds + 1.0));
    EXPECT_TRUE(hud()->FreeCoinBtn->gameObject().activeSelf());
    EXPECT_FALSE(rewarded()->BusyIndicator->activeSelf());
    // One more return to the game after the panel has opened must not bring the reward late.
    PauseAndResume();
    Advance(2.0);
    EXPECT_EQ(Setting(Key::CoinsCountID), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Rewarded, UnwatchedVideo,
    ::testing::Values(UnwatchedCase{"NoFill", [](services::AdSimulationSettings& s) { s.fill = false; }},
                      UnwatchedCase{"ClosedEarly",
                                    [](services::AdSimulationSettings& s) {
                                        // The video lasts 4 seconds and is closed after 1, so it
                                        // is left well before its end.
                                        s.close = services::AdSimulationSettings::Close::Early;
                                        s.videoSeconds = 4.0;
                                        s.earlyCloseSeconds = 1.0;
                                    }},
                      UnwatchedCase{"ShowFails",
                                    [](services::AdSimulationSettings& s) { s.showFails = true; }},
                      UnwatchedCase{"FinishedLostClosedEarly",
                                    [](services::AdSimulationSettings& s) {
                                        s.close = services::AdSimulationSettings::Close::Early;
                                        s.videoSeconds = 4.0;
                                        s.earlyCloseSeconds = 1.0;
                                        // The same early close as in ClosedEarly, with
                                        // onRewardedVideoFinished as the lost callback; the end
                                        // has to be the same, no coins and the watchdog's panel.
                                        s.lostCallback = "onRewardedVideoFinished";
                                    }}),
    [](const ::testing::TestParamInfo<UnwatchedCase>& param) { return param.param.name; });

TEST_F(Rewarded, MediationIsAskedFirstAndThePlacementOnlyWhenItHasNoVideo) {
    LoadWithAds(OneCarLevels(2));
    // With auto-caching off, the video already loaded is not replaced once it has been shown,
    // which leaves the mediation network empty for the second request.
    mediation->SetAutoCache(RewardedVideo, false);
    TapToStart();
    // Taking the records empties the list, so the first record read below belongs to the request
    // that follows.
    device->TakeRecords();
    // RewardType::None grants nothing; which network shows the video is all that counts here.
    rewarded()->ShowRewardedVideo(RewardType::None);
    WatchAndCheck();
    std::vector<services::AdShowRecord> records = device->TakeRecords();
    // front() on an empty vector is undefined, so the test stops here if nothing was recorded.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().network, "mediation");

    // The mediation network has shown its video and has not loaded another (auto-cache off).
    ASSERT_FALSE(mediation->IsLoaded(RewardedVideo));
    rewarded()->ShowRewardedVideo(RewardType::None);
    WatchAndCheck();
    records = device->TakeRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().network, "placement");
    EXPECT_EQ(records.front().placement, kRewardedPlacement);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Adivery Rewarded - OnAdiveryRewardedFinished"));
}

// The second request replaces the first: one grant follows, for the second.
TEST_F(Rewarded, TwoRequestsInARowGrantOnceForTheSecond) {
    LoadWithAds(kTwoCarLevels);
    TapToStart();
    SetSetting(Key::CoinsCountID, 100);
    hud()->WatchVideo();
    // Follows at once, with no frame in between, so the free-coins request is replaced before its
    // video can pay.
    hud()->SkipButton();
    WatchAndCheck();
    EXPECT_TRUE(GameController::WinStage());
    ASSERT_TRUE(StepUntil([this] { return LevelController::Environment->CreditedCoins() > 0; }, 5.0));
    // Leaves time for a free-coins payment to arrive if one were on its way; only the skip's coin
    // may be added, 100 + 1 = 101.
    Advance(3.0);
    EXPECT_EQ(Setting(Key::CoinsCountID), 101) << "the skip's coin, and no free coins";
    EXPECT_FALSE(hud()->AddedCoin->activeSelf());
}

// A watched and paid video comes first, so there is a finished result that the later request could
// wrongly pick up.
TEST_F(Rewarded, RequestWithNoVideoNeverPaysFromTheVideoBefore) {
    LoadWithAds(OneCarLevels(2));
    TapToStart();
    SetSetting(Key::CoinsCountID, 100);
    rewarded()->ShowRewardedVideo(RewardType::ads);
    WatchAndCheck();
    ASSERT_TRUE(
        StepUntil([this] { return Setting(Key::CoinsCountID) == 100 + controller->RewardCount; }, 3.0));

    // Nothing left to show: the placement's video is spent too.
    device->settings().fill = false;
    // Destroy drops what the mediation network has loaded, and the direct Show uses up the
    // placement network's video. Fill is turned off before both, or the networks could load new
    // videos in their place.
    mediation->Destroy(RewardedVideo);
    placement->Show(kRewardedPlacement);
    WatchAndCheck();
    // Taken once the spent video is over, so it holds the first reward and the comparison below
    // covers the last request alone.
    const int before = Setting(Key::CoinsCountID);
    rewarded()->ShowRewardedVideo(RewardType::ads);
    // The return to the game sets off a reward check although no video was shown for this request.
    PauseAndResume();
    ASSERT_TRUE(StepUntil([this] { return NoInternetShown(); }, AppodealRewarded::kWatchdogSeconds + 1.0));
    Advance(2.0);
    EXPECT_EQ(Setting(Key::CoinsCountID), before);
}

// Two requests that find no video: the first one's watchdog ends with the second request, so the
// panel opens five seconds after the second, not one second after it.
TEST_F(Rewarded, NewRequestEndsTheOlderWatchdog) {
    device->settings().fill = false;
    LoadWithAds(OneCarLevels(2));
    TapToStart();
    rewarded()->ShowRewardedVideo(RewardType::ads);
    Advance(AppodealRewarded::kWatchdogSeconds - 1.0);
    rewarded()->ShowRewardedVideo(RewardType::ads);
    // With a watchdog of 5 seconds, the second request comes at 4 and this moves on to 5.5: past
    // the first one's end at 5 and before the second one's at 9.
    Advance(1.5);
    EXPECT_FALSE(NoInternetShown());
    // Four more seconds lead to 9.5, just past the second watchdog's end at 9.
    Advance(AppodealRewarded::kWatchdogSeconds - 1.0);
    EXPECT_TRUE(NoInternetShown());
}

// One of the two cars is still to be driven off, so the win can only come from the skip.
TEST_F(Rewarded, SkipWinsTheLevelWithOneCoin) {
    LoadWithAds(kTwoCarLevels);
    TapToStart();
    SetSetting(Key::CoinsCountID, 100);
    hud()->SkipButton();
    WatchAndCheck();
    EXPECT_TRUE(GameController::WinStage());
    // The stored level counts from 0, so 1 is the second level.
    EXPECT_EQ(Setting(Key::CurrentLevelID), 1);
    EXPECT_EQ(LevelController::Environment->winAmountOfCoins, LevelController::kSkippedByVideoCoins);
    // The level is won at once but its coin reaches the balance later, so this waits for it.
    ASSERT_TRUE(StepUntil([this] { return Setting(Key::CoinsCountID) == 101; }, 5.0));
}

// A level that paid 6 and was multiplied pays 30 in all, once, and the next level starts once.
TEST_F(Rewarded, MultipliedWinPaysFiveTimesOnceAndStartsTheNextLevelOnce) {
    LoadWithAds(OneCarLevels(3));
    TapToStart();
    SetSetting(Key::CoinsCountID, 100);
    // The single car leaves with one swipe, which wins the level and pays its 6 coins.
    DriveOff({Swipe::Up});
    kit::EnvironmentController* environment = LevelController::Environment;
    ASSERT_TRUE(StepUntil([&] { return environment->CreditedCoins() == 6; }, 5.0));
    // The base for the sums below: 100 + 6 = 106.
    ASSERT_EQ(Setting(Key::CoinsCountID), 106);

    environment->GetX3Click();
    WatchAndCheck();
    // Holds the level's total, 6 x 5 = 30, and not the extra. As 6 are already credited, 24 more
    // are paid: 106 + 24 = 130.
    EXPECT_EQ(environment->winAmountOfCoins, 30);
    EXPECT_FALSE(GameController::WinStage()) << "the next level is on its way";
    ASSERT_TRUE(StepUntil([&] { return !environment->additionalCoinsAnimation; }, 10.0));
    // Time in which a second payment or a second level change would show itself.
    Advance(3.0);
    EXPECT_EQ(Setting(Key::CoinsCountID), 130);
    // PlayedLevel counts from 0, so 1 is the level right after the first.
    EXPECT_EQ(PlayedLevel(), 1) << "one level on, not two";
    EXPECT_TRUE(UITouchHandler::Enabled());
}

// A level limited to 3 moves with 4 cars: three cars driven off leave one and open the lose
// popup, whose video offers int(0.4 x 3) = 1 more move.
const char* const kThreeMoveLevels = R"([{"size": [4, 4], "MoveLimit": true, "CountMoveLimit": 3,
                                          "movableObjects": [[0, 0, 0, 0], [0, 1, 0, 0], [0, 2, 0, 0], [0, 3, 0, 0]]},
                                         {"size": [4, 4], "movableObjects": [[0, 1, 0, 0]]}])";

// A grant that comes after its place has gone grants nothing. The player acts within the half
// second between the game's return and the reward check.
class LateGrant;
// One way for a reward to lose its place. The functions run around a single request: `before`
// ahead of it, `after` between the game's return and the reward check, `check` once that check has
// passed. They take the fixture as an argument, which is why LateGrant is declared ahead of this
// struct.
struct LateGrantCase {
    const char* name;
    const char* levels;
    RewardType type;
    std::function<void(LateGrant&)> before;  // brings the request's place about
    std::function<void(LateGrant&)> after;   // takes it away
    std::function<void(LateGrant&)> check;   // nothing was granted
};

// The case functions are lambdas outside the class, so the fixture's helpers they call are made
// public here. A new case that needs another helper has to add it to this list.
class LateGrant : public RewardedFixture, public ::testing::WithParamInterface<LateGrantCase> {
public:
    using RewardedFixture::Advance;
    using RewardedFixture::DriveOff;
    using RewardedFixture::PlayedLevel;
    using RewardedFixture::Setting;
    using RewardedFixture::StepUntil;
    using RewardedFixture::Tap;
};

TEST_P(LateGrant, GrantsNothingAndSaysWhy) {
    const LateGrantCase& c = GetParam();
    LoadWithAds(c.levels);
    TapToStart();
    SetSetting(Key::CoinsCountID, 100);
    c.before(*this);
    rewarded()->ShowRewardedVideo(c.type);
    // The pause has to be seen first: before the video opens the game is not paused either, so the
    // next wait alone would pass too early.
    ASSERT_TRUE(StepUntil([this] { return runtime_->applicationPaused(); }, 1.0)) << "no video showed";
    ASSERT_TRUE(StepUntil([this] { return !runtime_->applicationPaused(); }, 5.0));
    // Runs in the frame where the game's return is noticed, before kResumeCheckSeconds are over,
    // so the reward check finds the place already gone.
    c.after(*this);
    Advance(AppodealRewarded::kResumeCheckSeconds + 0.1);
    // The reward's name is part of the text, so each case accepts the warning for its own type and
    // no other.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning,
                              std::string("the ") + RewardTypeName(c.type) + " reward is not granted"));
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Rewarded, LateGrant,
    ::testing::Values(
        LateGrantCase{"MultipliedWinAfterTheNextLevelStarted",
                      R"([{"size": [3, 4], "movableObjects": [[0, 1, 0, 0]]},
                                                                   {"size": [4, 4], "movableObjects": [[0, 1, 0, 0]]},
                                                                   {"size": [5, 4], "movableObjects": [[0, 1, 0, 0]]}])",
                      RewardType::Coin2x,
                      [](LateGrant& f) {
                          // Wins the one-car level and waits for its 6 coins, so there is a win to
                          // multiply when the video is requested.
                          f.DriveOff({Swipe::Up});
                          ASSERT_TRUE(f.StepUntil(
                              [] { return LevelController::Environment->CreditedCoins() == 6; }, 5.0));
                      },
                      [](LateGrant& f) {
                          // This tap near the corner of the screen moves the game on to the next
                          // level, so the win that was to be multiplied is over.
                          f.Tap({5.0f, 5.0f});
                      },
                      [](LateGrant& f) {
                          f.Advance(5.0);
                          // The win's own 6 coins stay, 100 + 6; a multiplied win would have ended
                          // at 130.
                          EXPECT_EQ(f.Setting(Key::CoinsCountID), 106);
                          EXPECT_EQ(f.PlayedLevel(), 1) << "no level skipped unplayed";
                      }},
        LateGrantCase{"ExtraMovesAfterAReplay", kThreeMoveLevels, RewardType::GetMove,
                      [](LateGrant& f) {
                          // Three moves use up the limit with one of the four cars left, so the
                          // lose popup opens and the extra moves have their place.
                          f.DriveOff({Swipe::Up, Swipe::Up, Swipe::Up});
                          ASSERT_TRUE(
                              f.StepUntil([] { return LoseEvent::Instance->LoseObject->activeSelf(); }, 6.0));
                      },
                      [](LateGrant&) { LoseEvent::Instance->onReplayClick(); },
                      [](LateGrant&) { EXPECT_EQ(LevelController::instance->MoveCount, 3); }},
        LateGrantCase{"SkipAfterTheLevelWasWon", kTwoCarLevels, RewardType::Skip, [](LateGrant&) {},
                      [](LateGrant&) { LevelController::EndLevel(LevelController::LevelEnd::LastCarLeft); },
                      [](LateGrant& f) {
                          // The win made by EndLevel moves the stored level from 0 to 1; a skip
                          // granted on top of it would move it to 2.
                          f.Advance(3.0);
                          EXPECT_EQ(f.Setting(Key::CurrentLevelID), 1) << "counted once";
                      }}),
    [](const ::testing::TestParamInfo<LateGrantCase>& param) { return param.param.name; });

// The counterpart of the ExtraMovesAfterAReplay case: here the popup is still open at the reward
// check, so the moves are granted.
TEST_F(Rewarded, ExtraMovesVideoOnTheLosePopupAddsTheMovesAndClosesIt) {
    LoadWithAds(kThreeMoveLevels);
    TapToStart();
    DriveOff({Swipe::Up, Swipe::Up, Swipe::Up});
    ASSERT_TRUE(StepUntil([] { return LoseEvent::Instance->LoseObject->activeSelf(); }, 6.0));
    LoseEvent::Instance->onGetMoveClick();
    WatchAndCheck();
    // No moves are left after the three cars, so the one granted move is the whole count: 0 + 1 =
    // 1.
    EXPECT_EQ(levelController->MoveCount, 1);
    EXPECT_FALSE(LoseEvent::Instance->LoseObject->activeSelf());
}

}  // namespace
}  // namespace game::testing
