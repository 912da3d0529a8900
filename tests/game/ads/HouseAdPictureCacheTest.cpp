// The house ad's picture through the real HTTP client and its response cache, from a server of
// the test's own on 127.0.0.1: a later launch opens the popup with the picture from the cache
// while the server is gone.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "game/ads/AppodealIntrestitialManager.h"
#include "game/core/GameController.h"
#include "kit/PrefsSettings.h"
#include "platform/HttpClient.h"
#include "services/CurlHttpClient.h"
#include "services/LoopbackHttpServer.h"
#include "services/StbImageDecoder.h"
#include "services/TempDirectory.h"
#include "support/TestGameSession.h"
#include "support/TestPictures.h"

namespace game {
namespace {

// One launch of the game whose win of level 11 draws the only house ad; true when its popup
// opened with the picture.
bool LaunchAndWinLevelEleven(const std::filesystem::path& cacheDir, const std::string& pictureAddress) {
    support::TestGameSession session;
    engine::Runtime& runtime = session.runtime();
    platform::NetworkSettings network;
    network.connectTimeoutSeconds = 1.0f;
    network.totalTimeoutSeconds = 1.0f;
    platform::InstallHttpClient(runtime, std::make_unique<services::CurlHttpClient>(network, cacheDir));
    runtime.services().Add<platform::ImageDecoder>(std::make_unique<services::StbImageDecoder>());
    session.Start();

    InternalAds control;
    control.Name = AppodealIntrestitialManager::kControlEntryName;
    control.Factor = -1;
    InternalAds drift;
    drift.Id = 2;
    drift.Name = "Drift";
    drift.Count = 1;
    drift.ImageAddress = pictureAddress;
    GameController::instance->IAds = {control, drift};
    session.settings().SetInt(kit::PrefsSettings::Key::CurrentLevelID, 10);
    AppodealIntrestitialManager& ads = *AppodealIntrestitialManager::instance;
    ads.PrepareIntrestitial();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ads.MirelAdsPopUp->activeSelf() && std::chrono::steady_clock::now() < deadline) {
        runtime.Frame(runtime.frameTime());
    }
    const auto& pixels = ads.AdsImage->GetComponent<engine::Image>()->pixels();
    return ads.MirelAdsPopUp->activeSelf() && pixels != nullptr && pixels->width == 2;
}

TEST(HouseAdPictureCache, ALaterLaunchShowsThePictureFromTheCacheWithTheServerGone) {
    services::TempDirectory cache;
    std::atomic<int> served{0};
    std::string address;
    {
        services::LoopbackHttpServer images;
        images.server().Get("/drift.png", [&served](const httplib::Request&, httplib::Response& response) {
            ++served;
            response.set_content(support::TinyPng(), "image/png");
        });
        images.Start();
        address = images.Address("/drift.png");
        ASSERT_TRUE(LaunchAndWinLevelEleven(cache.Path(), address));
        EXPECT_EQ(served.load(), 1);
    }
    EXPECT_TRUE(LaunchAndWinLevelEleven(cache.Path(), address)) << "the server is gone: from the cache";
    EXPECT_EQ(served.load(), 1);
}

}  // namespace
}  // namespace game
