// What follows a won level: the cadence of interstitials and house ads by level number, the
// weighted draw of a house ad, and, on the real scene with the simulated ad networks, the
// interstitial four seconds after the win, the house-ad popup with its picture and store link,
// and the damaged catalogues that show nothing.

#include "game/ads/AppodealIntrestitialManager.h"

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doubles/RecordingHttpClient.h"
#include "doubles/RecordingUrlOpener.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "game/ads/AppodealInintializer.h"
#include "game/ads/IabHelper.h"
#include "game/core/SaveKeys.h"
#include "game/level/FlowFixture.h"
#include "game/ui/MirelText.h"
#include "platform/AdMediationSdk.h"
#include "platform/AdPlacementSdk.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"
#include "services/SimulatedAdDevice.h"
#include "services/SimulatedAds.h"
#include "services/StbImageDecoder.h"
#include "support/TestPictures.h"

namespace game::testing {
namespace {

using LevelEndAd = AppodealIntrestitialManager::LevelEndAd;

InternalAds Entry(int id, std::string name, int count, int factor = 0) {
    InternalAds entry;
    entry.Id = id;
    entry.Name = std::move(name);
    entry.Count = count;
    entry.Factor = factor;
    entry.ImageAddress = "https://wall.example.test/" + entry.Name + ".png";
    entry.CafeLink = "https://cafe.example.test/" + entry.Name;
    entry.PlayLink = "https://play.example.test/" + entry.Name;
    entry.CtaTitle = "Play " + entry.Name;
    return entry;
}

// Parking carries the Factor that sets the house-ad levels, and its Count of 0 gives it no weight
// of its own. Drift and Golf are there to be drawn.
std::vector<InternalAds> CatalogueWithFactor(int factor) {
    return {Entry(1, "Parking", 0, factor), Entry(2, "Drift", 1), Entry(3, "Golf", 3)};
}

// An empty catalogue leaves the interstitial rule by itself: the fixed levels 5, 9, 13, 17 and 21,
// then the multiples of three from 24. The loop runs on to 40, so the levels between must give
// None as well; 22 and 23 fall in the gap, and 40 is no multiple of three.
TEST(LevelEndCadence, WithoutHouseAdsInterstitialsFollowTheListThenEveryThirdLevel) {
    const std::set<int> interstitials = {5, 9, 13, 17, 21, 24, 27, 30, 33, 36, 39};
    for (int level = 1; level <= 40; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(AppodealIntrestitialManager::Decide(level, {}),
                  interstitials.count(level) != 0 ? LevelEndAd::Interstitial : LevelEndAd::None);
    }
}

TEST(LevelEndCadence, TheParkingFactorSetsTheHouseAdLevelsFromLevelElevenOn) {
    struct Case {
        int factor;
        int level;
        LevelEndAd expected;
    };
    // With Factor 5, level 5 is a multiple of 5 but lies below eleven, so the interstitial list
    // still decides it, while 15 is the first house-ad level. Level 24 is no multiple of 5 and
    // keeps its interstitial. Factor 0 gives no house ads, and Factor -1 gives one at the tested
    // levels from 11 on, even at 24, where an interstitial was due.
    const Case cases[] = {
        {5, 10, LevelEndAd::None},
        {5, 5, LevelEndAd::Interstitial},
        {5, 15, LevelEndAd::HouseAd},
        {5, 20, LevelEndAd::HouseAd},
        {5, 24, LevelEndAd::Interstitial},
        {5, 25, LevelEndAd::HouseAd},
        {5, 30, LevelEndAd::HouseAd},  // in place of its interstitial
        {0, 15, LevelEndAd::None},
        {0, 30, LevelEndAd::Interstitial},
        {-1, 9, LevelEndAd::Interstitial},
        {-1, 10, LevelEndAd::None},
        {-1, 11, LevelEndAd::HouseAd},
        {-1, 24, LevelEndAd::HouseAd},
        // Any other negative Factor counts as 0: 12 is a multiple of -4, and still no house ad.
        {-4, 12, LevelEndAd::None},
        {-4, 24, LevelEndAd::Interstitial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Factor " + std::to_string(c.factor) + ", level " + std::to_string(c.level));
        EXPECT_EQ(AppodealIntrestitialManager::Decide(c.level, CatalogueWithFactor(c.factor)), c.expected);
    }
    // The capture is created after the table has run, so the warning it is asked for belongs to
    // the single call below.
    engine::CaptureLog log;
    AppodealIntrestitialManager::Decide(12, CatalogueWithFactor(-4));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Factor -4 is negative"));
}

// A catalogue that has entries but no Parking differs from an empty one. Level 9 is below eleven
// and keeps its interstitial, but level 24, an interstitial level with an empty catalogue, gives
// None.
TEST(LevelEndCadence, ACatalogueWithoutItsParkingEntryShowsNothingFromLevelElevenOn) {
    const std::vector<InternalAds> catalogue = {Entry(2, "Drift", 1)};
    EXPECT_EQ(AppodealIntrestitialManager::Decide(9, catalogue), LevelEndAd::Interstitial);
    EXPECT_EQ(AppodealIntrestitialManager::Decide(24, catalogue), LevelEndAd::None);
}

TEST(HouseAdDraw, EachCandidateIsDrawnAsOftenAsItsCountAndNoOtherEntryEver) {
    // Parking has the largest Count, yet it stands at index 0, the index passed to the draw, and
    // must not come up. Chess and Darts cover a zero and a negative Count. That leaves the weights
    // 1 for Drift and 3 for Golf, 4 in total.
    const std::vector<InternalAds> catalogue = {Entry(1, "Parking", 50, 5), Entry(2, "Drift", 1),
                                                Entry(3, "Golf", 3), Entry(4, "Chess", 0),
                                                Entry(5, "Darts", -2)};
    // A fixed seed repeats the same sequence on each run, so the tolerances below cannot fail now
    // and then by chance.
    engine::Random random(7);
    std::map<int, int> drawn;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        // An empty draw is counted under -1, which would show up as an extra key in the size
        // check.
        ++drawn[AppodealIntrestitialManager::DrawHouseAd(catalogue, 0, random).value_or(-1)];
    }
    // The size is checked before the map is indexed, because operator[] inserts a missing key and
    // would hide an Id that was never drawn.
    EXPECT_EQ(drawn.size(), 2u) << "only Drift and Golf";
    // Drift's share is 1 of 4, so about 1000 of the 4000 draws, and Golf's about 3000, each
    // allowed to be off by 200.
    EXPECT_NEAR(drawn[2], kDraws / 4, kDraws / 20);
    EXPECT_NEAR(drawn[3], kDraws * 3 / 4, kDraws / 20);
}

TEST(HouseAdDraw, NoCandidateDrawsNothingAndHugeCountsStayDrawable) {
    engine::Random random(7);
    // Parking's Count of 9 does not make it a candidate, and Counts of 0 and -1 rule out the
    // others, so the result is an empty optional.
    EXPECT_FALSE(AppodealIntrestitialManager::DrawHouseAd(
        {Entry(1, "Parking", 9, -1), Entry(2, "Drift", 0), Entry(3, "Golf", -1)}, 0, random));
    // The two Counts add up to 4294967294, which does not fit in a 32-bit int, so the total has to
    // be summed in a wider type. Both Ids must turn up, and no -1 for an empty draw.
    const std::vector<InternalAds> huge = {Entry(1, "Parking", 0, -1), Entry(2, "Drift", INT_MAX),
                                           Entry(3, "Golf", INT_MAX)};
    std::set<int> drawn;
    for (int i = 0; i < 50; ++i) {
        drawn.insert(AppodealIntrestitialManager::DrawHouseAd(huge, 0, random).value_or(-1));
    }
    EXPECT_EQ(drawn, (std::set<int>{2, 3}));
}

// The real scene with the simulated networks, a recording HTTP client, the real picture decoder
// and a recording browser.
class LevelEndAds : public FlowFixture {
protected:
    // The services are installed in the constructor, before Open loads the scene, so the scene's
    // start already meets the doubles. The runtime owns them; device_, http_ and opener_ are plain
    // pointers for the tests to look through.
    LevelEndAds() {
        device_ = &services::InstallSimulatedAds(*runtime_);
        auto http = std::make_unique<doubles::RecordingHttpClient>();
        // The pointer is taken before the move, since http is null afterwards.
        http_ = http.get();
        platform::InstallHttpClient(*runtime_, std::move(http));
        runtime_->services().Add<platform::ImageDecoder>(std::make_unique<services::StbImageDecoder>());
        opener_ = &static_cast<doubles::RecordingUrlOpener&>(
            runtime_->services().Add<platform::UrlOpener>(std::make_unique<doubles::RecordingUrlOpener>()));
    }

    // Call this first in a test on the scene: it fills ads and popup, which are null until then.
    // The ASSERT lines leave Open alone on failure, not the test that called it.
    void Open(std::vector<InternalAds> catalogue = {}) {
        Load(OneCarLevels(2));
        AnswerFirstLaunch();
        // Taken after the first launch's questions are answered, because that answer may rebuild
        // the scene and replace the manager.
        ads = AppodealIntrestitialManager::instance;
        // The fixture has no build settings, so the networks start with no key and no placement.
        AppodealInintializer::AdiveryInterstitialID = "interstitial-placement";
        // The catalogue is put in place after loading, so the entries a test passes are the ones
        // its wins use.
        controller->IAds = std::move(catalogue);
        popup = ads->MirelAdsPopUp;
        ASSERT_NE(popup, nullptr);
        // The popup has to start closed, or a later check that it is open would prove nothing
        // about the win.
        ASSERT_FALSE(popup->activeSelf());
    }
    // As the networks' set-up at start does.
    void LoadMediationInterstitial() {
        auto* mediation = runtime_->services().Get<platform::AdMediationSdk>();
        mediation->Initialize("key", platform::AdType::Interstitial);
        mediation->Cache(platform::AdType::Interstitial);
        // The extra tenth of a second carries the clock past the simulated load time, so the ad is
        // ready when it is checked.
        Advance(device_->settings().loadSeconds + 0.1);
        ASSERT_TRUE(mediation->IsLoaded(platform::AdType::Interstitial));
    }
    // The setting counts levels from zero, so Win(24) stores 23 and the cadence sees level 24. It
    // calls the manager directly and lets no time pass; the caller advances the clock to see what
    // follows.
    void Win(int levelNumber) {
        SetSetting(Key::CurrentLevelID, levelNumber - 1);
        ads->PrepareIntrestitial();
    }
    // Addresses come from the controller's current catalogue, so call this after the catalogue is
    // set and before the win that asks for the picture.
    void AnswerPictures(std::string body) {
        for (const InternalAds& entry : controller->IAds) {
            http_->Answer(entry.ImageAddress, body);
        }
    }
    // The picture requests made, the start-up's downloads left out.
    std::vector<doubles::RecordingHttpClient::Made> PictureRequests() const {
        std::vector<doubles::RecordingHttpClient::Made> pictures;
        for (const auto& made : http_->Requests()) {
            if (made.kind == platform::HttpRequestKind::Image) {
                pictures.push_back(made);
            }
        }
        return pictures;
    }
    const engine::Image& Picture() const { return *ads->AdsImage->GetComponent<engine::Image>(); }

    services::SimulatedAdDevice* device_ = nullptr;
    doubles::RecordingHttpClient* http_ = nullptr;
    doubles::RecordingUrlOpener* opener_ = nullptr;
    AppodealIntrestitialManager* ads = nullptr;
    engine::GameObject* popup = nullptr;
};

TEST_F(LevelEndAds, TheFifthWinShowsTheMediationInterstitialFourSecondsLater) {
    Open();
    LoadMediationInterstitial();
    TapToStart();
    // Stored from zero, 4 means the fifth level, the first one on the interstitial list.
    SetSetting(Key::CurrentLevelID, 4);
    controller->SkipLevel();  // the game's own finish makes the decision
    // The two steps bracket the delay: nothing shows 0.2 seconds before it ends, and the ad is up
    // 0.1 seconds after.
    Advance(AppodealIntrestitialManager::kInterstitialDelay - 0.2);
    EXPECT_FALSE(device_->FullScreenShowing());
    Advance(0.3);
    ASSERT_TRUE(device_->FullScreenShowing());
    EXPECT_EQ(device_->FullScreenNetwork(), "mediation");
}

TEST_F(LevelEndAds, AWinOffTheCadenceShowsNothing) {
    Open();
    // An ad is ready to show, so the silence below comes from the cadence and not from a lack of
    // ads.
    LoadMediationInterstitial();
    // These levels lie beside the listed 5 and 9, and 22 lies between 21 and the first multiple of
    // three at 24. One wait afterwards covers all four wins.
    for (int level : {4, 6, 8, 22}) {
        Win(level);
    }
    Advance(AppodealIntrestitialManager::kInterstitialDelay + 1.0);
    EXPECT_FALSE(device_->FullScreenShowing());
    EXPECT_TRUE(device_->records().empty());
}

TEST_F(LevelEndAds, WithoutAMediationAdThePlacementNetworkShowsItsOwnOrNothing) {
    engine::CaptureLog log;
    Open();
    // Open set the placement ID before this delay ran out, which is why the logged error names it.
    Advance(AppodealIntrestitialManager::kPlacementPrepareDelay + 0.1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "placement: interstitial-placement error: "))
        << "the network is not configured yet";
    // Level 9 is due an interstitial, but the mediation network has none loaded, so the manager
    // turns to the placement network, whose earlier preparation failed.
    Win(9);
    Advance(AppodealIntrestitialManager::kInterstitialDelay + 0.1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Adivery Interstitial"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Adivery Interstitial Not Loaded"));
    EXPECT_FALSE(device_->FullScreenShowing());

    // The network is configured before the placement is prepared again; the same preparation
    // failed above for want of it.
    runtime_->services().Get<platform::AdPlacementSdk>()->Configure("app");
    runtime_->services().Get<platform::AdPlacementSdk>()->PrepareInterstitialAd("interstitial-placement");
    Advance(device_->settings().loadSeconds + 0.1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Adivey interstitial loaded"));
    Win(13);
    Advance(AppodealIntrestitialManager::kInterstitialDelay + 0.1);
    ASSERT_TRUE(device_->FullScreenShowing());
    EXPECT_EQ(device_->FullScreenNetwork(), "placement");
    device_->CloseFullScreen();
    Advance(0.5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Adivery interstitial Closed"));
}

TEST_F(LevelEndAds, RemovedAdsShowNothingAndLeaveTheDonationButtonAlone) {
    // Factor -1 makes 11 and 24 house-ad levels while 5 stays an interstitial level, so the loop
    // below tries both kinds of ad against the removal.
    Open({Entry(1, "Parking", 0, -1), Entry(2, "Drift", 1)});
    LoadMediationInterstitial();
    preferences_.Save(SaveKeys::kRemoveAds, 1);
    // Shown beforehand, so that a win which hid it would be noticed.
    ads->Donate->SetActive(true);
    for (int level : {5, 11, 24}) {
        Win(level);
    }
    Advance(AppodealIntrestitialManager::kInterstitialDelay + 1.0);
    EXPECT_FALSE(device_->FullScreenShowing());
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(PictureRequests().empty());
    EXPECT_TRUE(ads->Donate->activeSelf());

    preferences_.Save(SaveKeys::kRemoveAds, 0);
    // Level 6 is due no ad at all, so hiding the button does not depend on an ad being shown.
    Win(6);
    EXPECT_FALSE(ads->Donate->activeSelf()) << "every level end with ads hides it";
}

TEST_F(LevelEndAds, AHouseAdOpensWithItsPictureAndLabelInPlaceOfTheInterstitial) {
    Open({Entry(1, "Parking", 0, -1), Entry(2, "Drift", 1)});
    LoadMediationInterstitial();
    AnswerPictures(support::TinyPng());
    // Level 24 would have its interstitial without the catalogue, and Drift is the one candidate,
    // so the draw is certain. The request and the label are there as soon as the win returns,
    // while the popup waits for the picture.
    Win(24);
    ASSERT_EQ(PictureRequests().size(), 1u);
    EXPECT_EQ(PictureRequests()[0].address, "https://wall.example.test/Drift.png");
    EXPECT_EQ(PictureRequests()[0].mode, platform::HttpCacheMode::CacheOnly);
    EXPECT_EQ(ads->AdsBtnText->GetComponent<MirelText>()->storedText(), "Play Drift");
    EXPECT_FALSE(popup->activeSelf()) << "not before the picture";
    Advance(runtime_->frameTime() * 2);
    ASSERT_TRUE(popup->activeSelf());
    ASSERT_NE(Picture().pixels(), nullptr);
    EXPECT_EQ(Picture().pixels()->width, 2);

    // The mediation ad is loaded, so waiting past the delay shows that the house ad replaced the
    // interstitial and did not merely come before it.
    Advance(AppodealIntrestitialManager::kInterstitialDelay + 1.0);
    EXPECT_FALSE(device_->FullScreenShowing());
    ads->OnCloseClick();
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(LevelEndAds, TheCallToActionOpensTheLinkOfTheBuildsStore) {
    Open({Entry(1, "Parking", 0, -1), Entry(2, "Drift", 1)});
    AnswerPictures(support::TinyPng());
    Win(11);
    Advance(runtime_->frameTime() * 2);
    ASSERT_TRUE(popup->activeSelf());
    using Market = IabHelper::MarketType;
    const std::pair<Market, std::string> cases[] = {
        {Market::GooglePlay, "https://play.example.test/Drift"},
        {Market::CafeBazaar, "https://cafe.example.test/Drift"},
        {Market::Myket, "https://cafe.example.test/Drift"},
        {Market::AppleStore, "https://cafe.example.test/Drift"},
    };
    // The popup is opened once and the market changed between clicks, so the link must be chosen
    // at the click. Clearing the record first makes the comparison demand exactly one opened link
    // per click.
    for (const auto& [market, link] : cases) {
        IabHelper::Instance->IabMarket = market;
        opener_->opened.clear();
        ads->OnAdsClick();
        EXPECT_EQ(opener_->opened, std::vector<std::string>{link});
    }
    EXPECT_TRUE(popup->activeSelf()) << "the popup stays open";
}

// Each ends the win without a house ad and without the interstitial its level would have had.
TEST_F(LevelEndAds, ADamagedCatalogueOrPictureShowsNothingAfterThatWin) {
    struct Case {
        const char* what;
        std::vector<InternalAds> catalogue;
        std::string picture;
        const char* logged;
    };
    const std::string png = support::TinyPng();
    // The first two cases answer with a good picture, so the catalogue itself has to stop the ad.
    // The last two have a sound catalogue and a bad picture. The claimed 60000 by 60000 is 3.6
    // billion pixels, about 14.4 GB at four bytes each.
    const std::vector<Case> cases = {
        {"no candidate", {Entry(1, "Parking", 0, -1), Entry(2, "Drift", 0)}, png, "no house ad has a Count"},
        {"two entries with one Id",
         {Entry(1, "Parking", 0, -1), Entry(2, "Drift", 1), Entry(2, "Golf", 1)},
         png,
         "share the Id 2"},
        {"a page in place of the picture",
         {Entry(1, "Parking", 0, -1), Entry(2, "Drift", 1)},
         "<html>",
         "not shown"},
        {"a picture claiming a huge size",
         {Entry(1, "Parking", 0, -1), Entry(2, "Drift", 1)},
         support::PngClaimingSize(60000, 60000),
         "not shown"},
    };
    Open();
    LoadMediationInterstitial();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps an earlier warning from passing for this one; the two
        // picture cases look for the same words.
        engine::CaptureLog log;
        controller->IAds = c.catalogue;
        AnswerPictures(c.picture);
        // At level 24 an empty catalogue would bring the interstitial, and one is loaded, so a
        // fall back to it would be seen after the wait.
        Win(24);
        Advance(AppodealIntrestitialManager::kInterstitialDelay + 0.5);
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_FALSE(device_->FullScreenShowing());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
    }
}

}  // namespace
}  // namespace game::testing
