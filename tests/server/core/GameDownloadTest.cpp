// The game's own HTTP client and download routines against the real zelbar-server program on
// 127.0.0.1, serving the sample content: the configuration with its gift codes (also redeemed by
// the real game's scripted run), the catalogue,
// its pictures pre-fetched into the response cache and decodable, the wheel's items and the
// country check, and the same over https under a certificate the test makes.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "doubles/InMemorySaveDataStore.h"
#include "engine/Runtime.h"
#include "game/core/RemoteData.h"
#include "game/engagement/IPAddressRange.h"
#include "platform/HttpClient.h"
#include "server/core/GameAgainstServer.h"
#include "server/core/ServerProcess.h"
#include "services/CurlHttpClient.h"
#include "services/StbImageDecoder.h"
#include "services/TempDirectory.h"
#include "services/TestCertificate.h"

namespace server {
namespace {

// The game's runtime with its real HTTP client, stepped until a routine ends.
struct GameRun {
    explicit GameRun(const std::filesystem::path& cacheDir, platform::NetworkSettings settings = {})
        : client(platform::InstallHttpClient(
              runtime, std::make_unique<services::CurlHttpClient>(settings, cacheDir))) {}

    // Steps frames of a sixtieth of a second without sleeping, so game time is not tied to the
    // clock; the ten-second limit is real time. A failed assertion here returns only from Run, and
    // the calling test goes on, which is why callers still check the result.
    void Run(engine::Routine routine) {
        const engine::RoutineHandle handle = runtime.routines().Start(this, std::move(routine));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (runtime.routines().IsRunning(handle) && std::chrono::steady_clock::now() < deadline) {
            runtime.Frame(1.0 / 60.0);
        }
        ASSERT_FALSE(runtime.routines().IsRunning(handle)) << "the download never ended";
    }

    // Starts the request, then runs a small routine that awaits it. The request comes back
    // finished, whether it succeeded or not, unless Run hit its time limit.
    std::shared_ptr<platform::HttpRequest> Fetch(
        const std::string& address, platform::HttpRequestKind kind,
        platform::HttpCacheMode mode = platform::HttpCacheMode::Network) {
        std::shared_ptr<platform::HttpRequest> request = client.Get(address, kind, mode);
        // The request is passed as a parameter, so the coroutine frame holds its own shared
        // pointer while it is suspended.
        Run([](std::shared_ptr<platform::HttpRequest> r) -> engine::Routine { co_await *r; }(request));
        return request;
    }

    // Must stay declared before client: members are initialised in this order, and the client is
    // installed into the runtime.
    engine::Runtime runtime;
    platform::HttpClient& client;
};

class GameDownload : public ::testing::Test {
protected:
    GameDownload() {
        CopySampleContent(content_.Path());
        server_ = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--content", content_.Path().string(), "--listen", "127.0.0.1:0",
                                     "--database", (output_.Path() / "server.sqlite").string()},
            output_.Path());
        PointCatalogueAt(content_.Path(), server_->Address(""));
    }

    services::TempDirectory content_;
    services::TempDirectory output_;
    services::TempDirectory cache_;
    // Declared after the directories, so it is destroyed before them and the server does not
    // outlive the folders it works in.
    std::unique_ptr<ServerProcess> server_;
    doubles::InMemorySaveDataStore store_;
};

TEST_F(GameDownload, TheGameDownloadsTheServedConfigurationCatalogueAndPictures) {
    // A port of 0 means the server did not come up; stopping here shows its errors instead of a
    // row of failed downloads.
    ASSERT_GT(server_->Port(), 0) << server_->Errors();
    GameRun run(cache_.Path());
    game::configsetting config;
    std::vector<game::InternalAds> ads;
    run.Run(
        game::ReadAndCreateData(&run.client, server_->Address("/mirel/wall/InternalAds.json"), store_, ads));
    run.Run(game::ReadConfig(&run.client, server_->Address("/download/config_parking.json"), store_, config));

    EXPECT_EQ(config.giftcode.at("ZELBAR100"), 100);
    // The key must exist and hold false. The default of true passed below would make a missing
    // value fail as well.
    ASSERT_TRUE(store_.HasKey("ZELBAR100"));
    EXPECT_FALSE(store_.LoadBool("ZELBAR100", true)) << "a served code is not yet redeemed";
    EXPECT_GT(config.spinnercycle, 0);
    // Guards the indexing of ads[0] and makes sure the picture loop, which starts at entry 1,
    // checks at least two pictures.
    ASSERT_GE(ads.size(), 3u);
    EXPECT_EQ(ads[0].Name, "Parking");
    EXPECT_GT(ads[0].Factor, 0);

    // The catalogue routine pre-fetched every picture; the house ad's own request finds it cached.
    const services::StbImageDecoder decoder;
    for (std::size_t i = 1; i < ads.size(); ++i) {
        SCOPED_TRACE(ads[i].ImageAddress);
        std::shared_ptr<platform::HttpRequest> image = run.client.Get(
            ads[i].ImageAddress, platform::HttpRequestKind::Image, platform::HttpCacheMode::CacheOnly);
        // Pre-fetches still in flight finish first.
        run.Run([](std::shared_ptr<platform::HttpRequest> r) -> engine::Routine { co_await *r; }(image));
        ASSERT_TRUE(image->Succeeded()) << image->Error();
        std::string error;
        const auto pixels = decoder.Decode(image->Body(), error);
        ASSERT_TRUE(pixels) << error;
        EXPECT_EQ(pixels->width, pixels->height) << "the popup shows its picture square";
    }
    // The path in this server's own log shows that the picture was asked of it, so the rewritten
    // catalogue address was really used.
    const std::string log = server_->Output();
    EXPECT_NE(log.find("/mirel/wall/images/drift.png"), std::string::npos) << log;
}

TEST_F(GameDownload, TheWheelItemsAndTheCountryCheckAnswerTheGame) {
    ASSERT_GT(server_->Port(), 0) << server_->Errors();
    GameRun run(cache_.Path());
    const auto items =
        run.Fetch(server_->Address("/spinner/items.json"), platform::HttpRequestKind::Configuration);
    ASSERT_TRUE(items->Succeeded()) << items->Error();
    const nlohmann::json parsed = nlohmann::json::parse(items->Body());
    ASSERT_TRUE(parsed.is_array());
    // The chances are summed as doubles, so the total is compared with a tolerance: ten times 0.1,
    // for example, adds up to slightly less than 1.
    double chances = 0.0;
    for (const nlohmann::json& item : parsed) {
        chances += item.at("chance").get<double>();
        EXPECT_TRUE(item.at("wintext").is_string());
    }
    EXPECT_NEAR(chances, 1.0, 1e-9);

    // A starting value that is no country, so a callback that never runs shows up in the failure
    // message.
    std::string country = "not answered";
    // The callback writes to a local by reference, which works because Run steps the routine here,
    // while that local is still alive.
    run.Run(game::IPAddressRange::ReqIPCheck(
        run.client.Get(server_->Address("/ipcheck.php?p=country"), platform::HttpRequestKind::Configuration),
        [&](const std::string& answer) { country = answer; }));
    EXPECT_EQ(country, "Iran") << "the loopback default";

    const auto probe = run.Fetch(server_->Address("/probe"), platform::HttpRequestKind::Configuration);
    EXPECT_TRUE(probe->Succeeded()) << probe->Error();
}

// The real game, headless, with a settings file naming the server for every host, as
// scripts/serve.sh writes it for plain http: a served gift code pays once, and the state lines show
// the downloads.
TEST_F(GameDownload, TheScriptedGameRedeemsAServedGiftCodeOnce) {
    ASSERT_GT(server_->Port(), 0) << server_->Errors();
    const std::string base = server_->Address("");
    // All four server roles point at the one test server. The wheel items and the probe page are
    // given as full addresses of their own.
    nlohmann::json settings;
    settings["servers"] = {{"configuration", base}, {"catalogue", base}, {"web", base}, {"prize", base}};
    settings["addresses"] = {{"wheelItems", base + "/spinner/items.json"}, {"probePage", base + "/probe"}};
    std::ofstream(output_.Path() / "settings.json") << settings.dump();
    // The script submits the same code twice with a state line after each, so states[0] shows the
    // first payment and states[1] the repeated attempt.
    std::ofstream(output_.Path() / "gift.txt")
        << "advance 0.5\nclick onEnClick\nadvance 1\nclick onClickCloseTutorial\n"
           "advance 10\nclick GiftButton\nadvance 0.5\nclick CodeField\n"
           "advance 0.1\ntype ZELBAR100\nadvance 0.2\nclick onSubmitClick\n"
           "advance 1\nstate\nclick onSubmitClick\nadvance 0.5\nstate\n";
    // The data folder is new for this test, so no earlier redemption can be saved in it.
    const ScriptedGame game =
        RunScriptedGame({"--seed", "7", "--data-dir", (output_.Path() / "data").string(), "--cache-dir",
                         cache_.Path().string(), "--settings", (output_.Path() / "settings.json").string(),
                         "--script", (output_.Path() / "gift.txt").string()});
    ASSERT_EQ(game.exitStatus, 0) << game.output;
    const std::vector<nlohmann::json>& states = game.states;
    // One entry for each state command in the script; the indexing below relies on it.
    ASSERT_EQ(states.size(), 2u) << game.output;

    EXPECT_EQ(states[0]["giftCodes"]["redeemed"], nlohmann::json::array({"ZELBAR100"}))
        << states[0]["requests"] << "\n"
        << states[0]["log"];
    // Both values are taken after the first payment, so equal coins mean that the second
    // submission added nothing.
    EXPECT_EQ(states[1]["coins"], states[0]["coins"]) << "a redeemed code paid again";
    // One matching request is enough, but the address and the outcome must belong to the same
    // entry.
    bool configured = false;
    for (const nlohmann::json& request : states[0]["requests"]) {
        configured |=
            request["address"] == base + "/download/config_parking.json" && request["outcome"] == "succeeded";
    }
    EXPECT_TRUE(configured) << states[0]["requests"];
}

TEST(GameDownloadTls, TheGameVerifiesTheServersCertificateOverHttps) {
    services::TempDirectory dir;
    const std::filesystem::path certificate = dir.Path() / "cert.pem";
    const std::filesystem::path key = dir.Path() / "key.pem";
    // The certificate and the key must both be on disk before the server starts, since it is given
    // only their paths.
    const services::TestCertificate made(certificate);
    WriteKeyFile(made, key);
    // The public folder is the root of the served paths, so this file answers at /items.json.
    std::filesystem::create_directories(dir.Path() / "content/public");
    std::ofstream(dir.Path() / "content/public/items.json") << "[]";

    ServerProcess server({"--content", (dir.Path() / "content").string(), "--listen", "127.0.0.1:0",
                          "--database", (dir.Path() / "server.sqlite").string(), "--tls-cert",
                          certificate.string(), "--tls-key", key.string()},
                         dir.Path());
    ASSERT_GT(server.Port(), 0) << server.Errors();
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    ASSERT_EQ(server.Address("").rfind("https://", 0), 0u);

    {
        platform::NetworkSettings trusting;
        // Adds the test's certificate to what this client accepts; the second client below gets
        // default settings and must fail on the same address.
        trusting.extraCaFile = certificate.string();
        GameRun trusted(dir.Path() / "cache", trusting);
        const auto items =
            trusted.Fetch(server.Address("/items.json"), platform::HttpRequestKind::Configuration);
        EXPECT_TRUE(items->Succeeded()) << items->Error();
        EXPECT_EQ(items->Body(), "[]");

        // A client without the authority refuses the certificate.
        GameRun untrusting(dir.Path() / "cache2");
        const auto refused =
            untrusting.Fetch(server.Address("/items.json"), platform::HttpRequestKind::Configuration);
        EXPECT_FALSE(refused->Succeeded());
    }  // the clients' kept-alive connections close here, before the server is stopped
    EXPECT_EQ(server.Terminate(), 0);

    // A key that is not one is a start-up error, not a server without TLS.
    std::ofstream(key) << "not a key";
    // The first server has ended by now, so the two do not hold the same database at once. Only
    // the key's content differs from the working start.
    ServerProcess broken({"--content", (dir.Path() / "content").string(), "--listen", "127.0.0.1:0",
                          "--database", (dir.Path() / "server.sqlite").string(), "--tls-cert",
                          certificate.string(), "--tls-key", key.string()},
                         dir.Path());
    // Wait gives the exit status of a process that ends by itself, and the port stays 0 because it
    // never began to listen.
    EXPECT_EQ(broken.Wait(), 1);
    EXPECT_EQ(broken.Port(), 0);
}

}  // namespace
}  // namespace server
