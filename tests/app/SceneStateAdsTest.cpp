// The state line's ads, banner and network requests: each event is reported once, at the first
// line after it happened, and addresses only ever masked.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScriptedGameFixture.h"
#include "doubles/RecordingHttpClient.h"
#include "engine/Runtime.h"
#include "platform/AdMediationSdk.h"
#include "platform/HttpClient.h"

namespace app {
namespace {

using nlohmann::json;
using testing::ScriptedGame;
using testing::ScriptResult;

json AdEvent(const char* event, const char* type, const char* placement) {
    return {{"event", event}, {"type", type}, {"network", "mediation"}, {"placement", placement}};
}

json AdEvent(const char* event, const char* type, const char* placement, const char* outcome) {
    json entry = AdEvent(event, type, placement);
    entry["outcome"] = outcome;
    return entry;
}

TEST(SceneStateAds, ReportsEachRequestShowAndCloseOnce) {
    ScriptedGame game;
    auto& mediation = *game.session().runtime().services().Get<platform::AdMediationSdk>();
    game.Play("ads close player\nadvance 0.5\nstate");
    // The game's own start-up is still loading its video.
    EXPECT_FALSE(mediation.Show(platform::AdType::RewardedVideo, "Coin2x"));
    mediation.Initialize("key", platform::AdType::Interstitial | platform::AdType::RewardedVideo);
    mediation.Cache(platform::AdType::Interstitial);
    game.Play("advance 1.5");
    ASSERT_TRUE(mediation.Show(platform::AdType::Interstitial, "LevelEnd"));

    const ScriptResult result = game.Play("state\nadvance 6\nads press close\nadvance 0.5\nstate\nstate");
    ASSERT_EQ(result.code, ScriptRunner::kDone) << result.error;
    ASSERT_EQ(result.states.size(), 3u);
    EXPECT_EQ(result.states[0]["ads"], json::array({AdEvent("requested", "rewarded", "Coin2x", "not loaded"),
                                                    AdEvent("requested", "interstitial", "LevelEnd"),
                                                    AdEvent("shown", "interstitial", "LevelEnd")}));
    EXPECT_EQ(result.states[0]["fullScreenAd"]["type"], "interstitial");
    EXPECT_DOUBLE_EQ(result.states[0]["fullScreenAd"]["secondsLeft"].get<double>(), 5.0);

    EXPECT_EQ(result.states[1]["ads"],
              json::array({AdEvent("closed", "interstitial", "LevelEnd", "closed")}));
    EXPECT_TRUE(result.states[1]["fullScreenAd"].is_null());
    EXPECT_EQ(result.states[2]["ads"], json::array());
}

// An ad that came and went between two lines is reported whole at the next one.
TEST(SceneStateAds, ReportsAnAdShownAndClosedBetweenTwoLines) {
    ScriptedGame game;
    auto& mediation = *game.session().runtime().services().Get<platform::AdMediationSdk>();
    mediation.Initialize("key", platform::AdType::Interstitial);
    mediation.Cache(platform::AdType::Interstitial);
    game.Play("advance 1.5\nstate");
    ASSERT_TRUE(mediation.Show(platform::AdType::Interstitial, "LevelEnd"));
    const ScriptResult result = game.Play("advance 6\nstate");
    ASSERT_EQ(result.states.size(), 1u);
    EXPECT_EQ(result.states[0]["ads"],
              json::array({AdEvent("requested", "interstitial", "LevelEnd"),
                           AdEvent("shown", "interstitial", "LevelEnd"),
                           AdEvent("closed", "interstitial", "LevelEnd", "closed")}));
}

TEST(SceneStateAds, ReportsTheBannerStripWhileItShows) {
    ScriptedGame game;
    auto& mediation = *game.session().runtime().services().Get<platform::AdMediationSdk>();
    mediation.Initialize("key", platform::AdType::Banner);
    mediation.Cache(platform::AdType::Banner);
    ScriptResult result = game.Play("advance 1.5\nstate");
    EXPECT_EQ(result.states[0]["banner"], json({{"showing", false}}));

    ASSERT_TRUE(mediation.ShowBannerView(platform::BannerVertical::BANNER_BOTTOM,
                                         platform::BannerHorizontal::BANNER_HORIZONTAL_SMART, "bottom"));
    result = game.Play("advance 0.1\nstate");
    const json& banner = result.states[0]["banner"];
    EXPECT_EQ(banner["showing"], true);
    EXPECT_EQ(banner["count"], 1);
    EXPECT_EQ(banner["network"], "mediation");
    // The full width at the bottom of the 540 x 960 screen, 50 points of a 360-point phone tall.
    EXPECT_EQ(banner["screenRect"], json::array({0.0, 0.0, 540.0, 75.0}));
    EXPECT_EQ(banner["windowRect"], json::array({0.0, 885.0, 540.0, 75.0}));
    EXPECT_EQ(result.states[0]["ads"],
              json::array({AdEvent("requested", "banner", "bottom"), AdEvent("shown", "banner", "bottom")}));

    mediation.HideBannerView();
    result = game.Play("state");
    EXPECT_EQ(result.states[0]["banner"], json({{"showing", false}}));
    EXPECT_EQ(result.states[0]["ads"], json::array({AdEvent("closed", "banner", "", "hidden")}));
}

// A request still in flight is listed at every line until it ends, then once with its outcome.
TEST(SceneStateAds, ReportsNetworkRequestsOnceTheyEndWithTheirAddressesMasked) {
    ScriptedGame game;
    game.Play("advance 0.5\nstate");
    engine::Runtime& runtime = game.session().runtime();
    auto& client = static_cast<doubles::RecordingHttpClient&>(
        platform::InstallHttpClient(runtime, std::make_unique<doubles::RecordingHttpClient>()));
    const std::string prize = "https://studio.test/spinner/Spin.php?phone=09120000000&gift=3";
    const std::string picture = "https://user:secret@studio.test/ads/1.png";
    client.Answer(picture, "png bytes");
    client.Get(prize, platform::HttpRequestKind::Configuration, platform::HttpCacheMode::Network);
    client.Get(picture, platform::HttpRequestKind::Image, platform::HttpCacheMode::CacheOnly);

    ScriptResult result = game.Play("state\nadvance 0.1\nstate\nstate");
    ASSERT_EQ(result.states.size(), 3u);
    const json inFlight = {{{"address", "https://studio.test/spinner/Spin.php?phone=***&gift=***"},
                            {"kind", "configuration"},
                            {"mode", "network"},
                            {"outcome", "in flight"}},
                           {{"address", "https://***@studio.test/ads/1.png"},
                            {"kind", "image"},
                            {"mode", "cache-only"},
                            {"outcome", "in flight"}}};
    EXPECT_EQ(result.states[0]["requests"], inFlight);
    const json& ended = result.states[1]["requests"];
    ASSERT_EQ(ended.size(), 2u) << ended;
    EXPECT_EQ(ended[0]["outcome"], "failed");
    EXPECT_EQ(ended[0]["error"], "no answer for this address");
    EXPECT_EQ(ended[1]["outcome"], "succeeded");
    EXPECT_EQ(ended[1]["fromCache"], false);
    EXPECT_EQ(result.states[2]["requests"], json::array());
    EXPECT_EQ(result.output.find("09120000000"), std::string::npos);
    EXPECT_EQ(result.output.find("secret"), std::string::npos);

    // The second cache-only fetch of the picture is answered from the cache.
    client.Get(picture, platform::HttpRequestKind::Image, platform::HttpCacheMode::CacheOnly);
    result = game.Play("advance 0.1\nstate");
    ASSERT_EQ(result.states[0]["requests"].size(), 1u);
    EXPECT_EQ(result.states[0]["requests"][0]["fromCache"], true);
}

}  // namespace
}  // namespace app
