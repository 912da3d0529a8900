// The remote configuration and the house-ad catalogue against servers of the test's own on
// 127.0.0.1, through the real libcurl client and its response cache: the first and a later launch
// without network, gift codes, bodies that are not the expected JSON, the images pre-fetched into
// the cache, and the remote numbers that are not trusted.

#include "game/core/RemoteData.h"

#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "doubles/InMemorySaveDataStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/SaveKeys.h"
#include "platform/HttpClient.h"
#include "platform/SaveDataRecord.h"
#include "services/CurlHttpClient.h"
#include "services/HttpResponseCache.h"
#include "services/LoopbackHttpServer.h"
#include "services/TempDirectory.h"

namespace game {
namespace {

constexpr const char* kConfigPath = "/download/config_parking.json";
constexpr const char* kCataloguePath = "/mirel/wall/InternalAds.json";

// The extra member named unknown has to be skipped without failing the parse, and the $ in
// followtext has to arrive as it stands.
constexpr const char* kConfigBody = R"({"giftcode": {"WINTER": 50}, "FollowReward": 250,
    "spinnercycle": 12, "followtext": "A$B", "unknown": [1, 2]})";

// Builds the catalogue at run time because the image addresses depend on where the given server
// listens; callers start that server first. The first entry has no image, which the pre-fetch test
// relies on.
std::string CatalogueBody(const services::LoopbackHttpServer& images) {
    return R"([{"Id": 1, "Name": "Parking", "Factor": 3},
               {"Id": 2, "Name": "Drift", "Count": 5, "ImageAddress": ")" +
           images.Address("/drift.png") + R"("},
               {"Id": 3, "Name": "Golf", "Count": 2, "ImageAddress": ")" +
           images.Address("/golf.png") + R"("}])";
}

platform::NetworkSettings QuickSettings() {
    platform::NetworkSettings settings;
    settings.connectTimeoutSeconds = 1.0f;
    // Has to stay below the 800 ms that the silent server sleeps, or that test would get its
    // answer instead of a time-out. A longer value would also slow the failing downloads.
    settings.totalTimeoutSeconds = 0.5f;
    return settings;
}

// One launch: a runtime with the real HTTP client over a cache folder that outlives it.
struct Launch {
    explicit Launch(const std::filesystem::path& cacheDir)
        : client(platform::InstallHttpClient(
              runtime, std::make_unique<services::CurlHttpClient>(QuickSettings(), cacheDir))) {}

    // Steps frames until the routine ends (a few seconds at most: the client's time-outs).
    void Run(engine::Routine routine) {
        const engine::RoutineHandle handle = runtime.routines().Start(this, std::move(routine));
        // Frames advance game time without waiting, so their number says nothing about real time.
        // The limit is therefore on the wall clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (runtime.routines().IsRunning(handle) && std::chrono::steady_clock::now() < deadline) {
            runtime.Frame(1.0 / 60.0);
            ++frames;
        }
        // A failed assertion leaves only this function, so the calling test goes on to its own
        // checks.
        ASSERT_FALSE(runtime.routines().IsRunning(handle)) << "the download never ended";
    }

    // Declared before client, whose initialiser installs the HTTP client into this runtime.
    engine::Runtime runtime;
    platform::HttpClient& client;
    // Lets a test see that frames kept running while a download was pending.
    int frames = 0;
};

class RemoteData : public ::testing::Test {
protected:
    // Registers a fixed answer for a path. The strings are moved into the handler, which keeps
    // them as long as the server has it, so callers may pass temporaries. The tests register their
    // paths before starting the server.
    void Serve(services::LoopbackHttpServer& server, const std::string& path, std::string body,
               std::string type = "application/json") {
        server.server().Get(path, [body = std::move(body), type = std::move(type)](
                                      const httplib::Request&, httplib::Response& response) {
            response.set_content(body, type);
        });
    }

    // Both downloads of one launch, as the game controller starts them.
    void LaunchOnce(const std::string& configAddress, const std::string& catalogueAddress) {
        // Each call builds a new runtime and client over the same cache folder and store, which is
        // what makes a second call a later launch. The catalogue download ends before the
        // configuration's begins.
        Launch launch(cache_.Path());
        launch.Run(ReadAndCreateData(&launch.client, catalogueAddress, store_, ads_));
        launch.Run(ReadConfig(&launch.client, configAddress, store_, config_));
    }

    // The cache folder and the store stand for the device and carry over between launches. config_
    // and ads_ stand for the game's memory, and a test resets them itself where leftovers could
    // hide a failure.
    services::TempDirectory cache_;
    doubles::InMemorySaveDataStore store_;
    configsetting config_;
    std::vector<InternalAds> ads_;
};

TEST_F(RemoteData, FirstLaunchWithoutNetworkUsesTheBuiltInConfigurationAndNoHouseAds) {
    services::LoopbackHttpServer gone;
    gone.Start();
    const std::string refusedConfig = gone.Address(kConfigPath);
    const std::string refusedCatalogue = gone.Address(kCataloguePath);
    // Starting and then stopping the server yields addresses at which nothing listens any more, so
    // connections are refused.
    gone.Stop();
    // No server set (the shipped settings) and a server that refuses the connection.
    for (const auto& [config, catalogue] :
         std::vector<std::pair<std::string, std::string>>{{"", ""}, {refusedConfig, refusedCatalogue}}) {
        SCOPED_TRACE(config);
        // Captured afresh in each round, so the count of two below covers one launch: one error
        // for the configuration and one for the catalogue.
        engine::CaptureLog log;
        config_.followreward = -1;  // whatever was there before the routine ends
        LaunchOnce(config, catalogue);
        EXPECT_TRUE(config_.giftcode.empty());
        EXPECT_EQ(config_.followreward, 100);
        EXPECT_EQ(config_.spinnercycle, 30);
        EXPECT_EQ(config_.followtext, configsetting{}.followtext);
        EXPECT_TRUE(ads_.empty());
        // The built-in values must not be saved, or a later launch would take them for a copy of a
        // good download.
        EXPECT_FALSE(store_.HasKey(SaveKeys::kConfSetting));
        EXPECT_FALSE(store_.HasKey(SaveKeys::kIAds.name));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "one line per failed download";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cant read json config file"));
    }
}

TEST_F(RemoteData, ALaterLaunchWithoutNetworkUsesTheCopiesOfTheLastGoodOne) {
    services::LoopbackHttpServer images;
    images.Start();
    {
        // The server lives only in this block, so the launch after it cannot reach it.
        services::LoopbackHttpServer studio;
        Serve(studio, kConfigPath, kConfigBody);
        Serve(studio, kCataloguePath, CatalogueBody(images));
        studio.Start();
        LaunchOnce(studio.Address(kConfigPath), studio.Address(kCataloguePath));
        // Members are matched without regard to case; a missing one is left empty.
        EXPECT_EQ(config_.followreward, 250);
        EXPECT_EQ(config_.spinnercycle, 12);
        EXPECT_EQ(config_.followtext, "A$B");
        EXPECT_TRUE(config_.ratetext.empty());
        ASSERT_EQ(ads_.size(), 3u);
    }

    // Memory is emptied, so whatever shows up after the next launch has come from the saved
    // copies.
    config_ = configsetting{};
    ads_.clear();
    // Two ways of being without a server at once: a port that refuses the connection and an
    // address that is empty.
    LaunchOnce("http://127.0.0.1:1/download/config_parking.json", "");
    EXPECT_EQ(config_.followreward, 250);
    EXPECT_EQ(config_.spinnercycle, 12);
    EXPECT_EQ(config_.giftcode.at("WINTER"), 50);
    ASSERT_EQ(ads_.size(), 3u);
    EXPECT_EQ(ads_[0].Name, "Parking");
    EXPECT_EQ(ads_[0].Factor, 3);
    EXPECT_EQ(ads_[2].Count, 2);
}

TEST_F(RemoteData, GiftCodesAreRegisteredUnredeemedWithoutTouchingRedeemedOnesOrTheGamesKeys) {
    // A code is stored under its own name as a bool, true once it has been redeemed. Writing false
    // over this one would let it be redeemed again.
    store_.SaveBool("OLD", true);
    store_.Save(SaveKeys::kFirstLunch, false);
    store_.Save(SaveKeys::kUnlockSpinner, 7);
    services::LoopbackHttpServer studio;
    // Of the five codes two are usable: FirstLunch and UnlockSpinner are names the game saves its
    // own values under, and the last one is empty.
    Serve(studio, kConfigPath,
          R"({"giftcode": {"OLD": 10, "NEW": 20, "FirstLunch": 30, "UnlockSpinner": 40, "": 5}})");
    studio.Start();
    engine::CaptureLog log;
    LaunchOnce(studio.Address(kConfigPath), "");

    EXPECT_TRUE(store_.LoadBool("OLD", false));
    ASSERT_TRUE(store_.HasKey("NEW"));
    // The fallback is true, so reading false proves that the code was stored as not yet redeemed.
    EXPECT_FALSE(store_.LoadBool("NEW", true));
    EXPECT_FALSE(store_.Load(SaveKeys::kFirstLunch)) << "a code overwrote the game's own value";
    EXPECT_EQ(store_.Load(SaveKeys::kUnlockSpinner), 7);
    EXPECT_FALSE(store_.HasKey(""));
    // The panel cannot pay a refused code either: it is not in the configuration the game holds.
    EXPECT_EQ(config_.giftcode, (std::map<std::string, int>{{"NEW", 20}, {"OLD", 10}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FirstLunch"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UnlockSpinner"));
}

TEST_F(RemoteData, ABodyThatIsNotTheExpectedJsonIsAFailedDownload) {
    // The last good copies, saved by an earlier launch.
    configsetting saved;
    // Differs from the built-in 100 and from the 5 in the cut-off body, so the value found later
    // tells where it came from.
    saved.followreward = 70;
    platform::SaveRecord(store_, SaveKeys::kConfSetting, saved);
    const std::string savedCatalogue = R"([{"Id": 9, "Name": "Saved"}])";
    store_.Save(SaveKeys::kIAds, savedCatalogue);

    struct Case {
        const char* what;
        const char* config;
        const char* catalogue;
    };
    // These bodies arrive as successful answers, so only the parser can turn them down. The second
    // pair is valid JSON with array and object swapped; the third breaks off after usable data,
    // none of which may be applied.
    for (const Case& bad : {Case{"an error page", "<html>502</html>", "<html>502</html>"},
                            Case{"the other top level", "[1, 2]", R"({"Id": 1})"},
                            Case{"cut short", R"({"followreward": 5)", R"([{"Id": 1})"}}) {
        SCOPED_TRACE(bad.what);
        services::LoopbackHttpServer studio;
        Serve(studio, kConfigPath, bad.config);
        Serve(studio, kCataloguePath, bad.catalogue);
        studio.Start();
        LaunchOnce(studio.Address(kConfigPath), studio.Address(kCataloguePath));
        EXPECT_EQ(config_.followreward, 70);
        ASSERT_EQ(ads_.size(), 1u);
        EXPECT_EQ(ads_[0].Name, "Saved");
        // Had the bad body replaced the saved text, the next launch would have had nothing to fall
        // back on.
        EXPECT_EQ(store_.Load(SaveKeys::kIAds), savedCatalogue) << "a bad body was saved";
    }
}

TEST_F(RemoteData, AServerThatNeverAnswersEndsInTheFallbackWhileFramesGoOn) {
    configsetting saved;
    saved.followreward = 70;
    platform::SaveRecord(store_, SaveKeys::kConfSetting, saved);
    services::LoopbackHttpServer silent;
    silent.server().Get(kConfigPath, [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));  // past the client's time-out
        response.set_content("{}", "application/json");
    });
    silent.Start();
    // Built here instead of through LaunchOnce, because the frame count is needed afterwards.
    Launch launch(cache_.Path());
    launch.Run(ReadConfig(&launch.client, silent.Address(kConfigPath), store_, config_));
    EXPECT_EQ(config_.followreward, 70);
    // The wait lasts about half a second. A download that blocked the frame loop would get through
    // it in a few frames.
    EXPECT_GT(launch.frames, 10) << "a frame waited on the network";
}

TEST_F(RemoteData, AnUnreadableSavedCatalogueLeavesNoHouseAds) {
    store_.Save(SaveKeys::kIAds, "not json");
    // An entry is there beforehand, so an empty list at the end means it was cleared and not just
    // left alone.
    ads_.push_back(InternalAds{});
    LaunchOnce("", "");
    EXPECT_TRUE(ads_.empty());
}

TEST_F(RemoteData, TheCataloguesImagesArePrefetchedIntoTheCacheForALaterLaunch) {
    // Atomic because the server's handler counts on another thread than the one reading the value.
    std::atomic<int> imageRequests = 0;
    services::LoopbackHttpServer images;
    images.server().Get(R"(/(\w+)\.png)",
                        [&imageRequests](const httplib::Request& request, httplib::Response& response) {
                            ++imageRequests;
                            // The body carries the file name matched by the path, drift or golf,
                            // so the last check can tell the two images apart.
                            response.set_content("PNG " + request.matches[1].str(), "image/png");
                        });
    images.Start();
    services::LoopbackHttpServer studio;
    Serve(studio, kCataloguePath, CatalogueBody(images));
    studio.Start();
    {
        // The launch has to outlive the catalogue routine: the image requests are still under way
        // when it ends and need further frames.
        Launch launch(cache_.Path());
        launch.Run(ReadAndCreateData(&launch.client, studio.Address(kCataloguePath), store_, ads_));
        // Nobody awaits the pre-fetches: frames go on until both answers are in the cache.
        services::HttpResponseCache cache(cache_.Path(), platform::NetworkSettings{}.cacheSizeLimit);
        const auto cached = [&cache, &images] {
            return cache.Find(images.Address("/drift.png")).has_value() &&
                   cache.Find(images.Address("/golf.png")).has_value();
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!cached() && std::chrono::steady_clock::now() < deadline) {
            launch.runtime.Frame(1.0 / 60.0);
        }
        ASSERT_TRUE(cached()) << "the images never reached the cache";
    }
    EXPECT_EQ(imageRequests, 2) << "the control entry, which has no image, is not requested";
    // With the image server stopped, the later launch can get the images from the cache alone.
    images.Stop();

    Launch later(cache_.Path());
    for (const char* name : {"drift", "golf"}) {
        const auto request =
            later.client.Get(images.Address(std::string("/") + name + ".png"),
                             platform::HttpRequestKind::Image, platform::HttpCacheMode::CacheOnly);
        // A cached answer is also picked up over frames, so the request is polled; 600 frames
        // bound the wait.
        for (int frame = 0; frame < 600 && !request->Ready(); ++frame) {
            later.runtime.Frame(1.0 / 60.0);
        }
        ASSERT_TRUE(request->Succeeded()) << name << ": " << request->Error();
        EXPECT_TRUE(request->FromCache());
        EXPECT_EQ(request->Body(), std::string("PNG ") + name);
    }
}

TEST(RemoteConfigNumbers, AreClampedToWhatTheGameCanPay) {
    struct Case {
        const char* body;
        int followreward;
        int spinnercycle;
        int giftCoins;
    };
    // Negative amounts become 0, amounts above the limit become kMaxRemoteCoins, and values in
    // range pass unchanged. A spin cycle of -3 becomes 0, with which no spins are earned by the
    // cycle.
    for (const Case& c : {
             Case{R"({"followreward": -5, "spinnercycle": 0, "giftcode": {"A": -1}})", 0, 0, 0},
             Case{R"({"followreward": 2147483647, "spinnercycle": -3, "giftcode": {"A": 2000000000}})",
                  kMaxRemoteCoins, 0, kMaxRemoteCoins},
             Case{R"({"followreward": 40, "spinnercycle": 5, "giftcode": {"A": 15}})", 40, 5, 15},
         }) {
        SCOPED_TRACE(c.body);
        configsetting config;
        // An assertion, because at() below throws if the code is not in the map.
        ASSERT_TRUE(ParseConfig(c.body, config));
        EXPECT_EQ(config.followreward, c.followreward);
        EXPECT_EQ(config.spinnercycle, c.spinnercycle);
        // A code with a negative amount stays in the map with 0 coins; clamping does not drop it.
        EXPECT_EQ(config.giftcode.at("A"), c.giftCoins);
    }
}

TEST(RemoteConfigNumbers, GiftCodesSpelledLikeAnyOfTheGamesKeysAreUnusable) {
    // Goes through the by-name table, so keys kept in the preferences are refused too, and a key
    // added to the table is covered without a change here.
    for (const StoredKeyName& key : SaveKeys::kAll) {
        EXPECT_FALSE(IsUsableGiftCode(key.name)) << key.name;
    }
    EXPECT_FALSE(IsUsableGiftCode(""));
    // An ordinary code has to pass, or a check that refused everything would satisfy the lines
    // above.
    EXPECT_TRUE(IsUsableGiftCode("WINTER1405"));
}

}  // namespace
}  // namespace game
