// What a session makes of the build's settings: the shipped file plays offline without touching
// the network or the cache folder, and a --settings file and --market change what they name.

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "services/TempDirectory.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(GameSessionSettings, TheShippedSettingsPlayOfflineAndLeaveTheCacheFolderAlone) {
    services::TempDirectory data;
    const fs::path cache = data.Path() / "cache";
    // The options are positional: data folder first, the seed third, then market, settings file
    // and cache folder.
    GameSession session(SessionOptions{data.Path().string(), "", 7u, "", "", cache.string()});
    auto* client = session.runtime().services().Get<platform::HttpClient>();
    auto* settings = session.runtime().services().Get<platform::BuildSettings>();
    ASSERT_NE(client, nullptr);
    ASSERT_NE(settings, nullptr);

    const auto request =
        client->Get(platform::Address(settings->servers.catalogue, settings->paths.catalogue),
                    platform::HttpRequestKind::Catalogue, platform::HttpCacheMode::CacheOnly);

    // No frame has been stepped since Get, so the request must have finished inside that call.
    EXPECT_TRUE(request->Ready()) << "no server is set: the failure path runs at once";
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(session.market(), "CafeBazaar");
    EXPECT_EQ(session.cacheDir(), cache.string());
    // Checked after the request, since building the session and asking for the catalogue are the
    // steps that could have created the folder.
    EXPECT_FALSE(fs::exists(cache)) << "an offline game made a cache";
}

TEST(GameSessionSettings, ASettingsFileLaysItsValuesOverTheShippedOnesAndTheCommandLineWins) {
    services::TempDirectory data;
    const fs::path file = data.Path() / "loopback.json";
    // Names just one server, a market and a cache folder; a settings file may be partial because
    // it is laid over the shipped values.
    std::ofstream(file) << R"({"servers": {"configuration": "http://127.0.0.1:9"}, "market": "GooglePlay",
                              "network": {"cacheDir": "/tmp/zelbar-settings-cache"}})";

    // Market is left empty and the cache folder is left out, so the file's values for both can
    // show through.
    GameSession fromFile(SessionOptions{(data.Path() / "a").string(), "", 7u, "", file.string()});
    EXPECT_EQ(fromFile.buildSettings().servers.configuration, "http://127.0.0.1:9");
    EXPECT_EQ(fromFile.market(), "GooglePlay");
    EXPECT_EQ(fromFile.cacheDir(), "/tmp/zelbar-settings-cache");

    // Has a data folder of its own, so nothing the first session saved can affect it. The file is
    // the same, which leaves the two added options as the cause of the different market and cache
    // folder.
    GameSession overridden(SessionOptions{(data.Path() / "b").string(), "", 7u, "Myket", file.string(),
                                          (data.Path() / "c").string()});
    EXPECT_EQ(overridden.market(), "Myket");
    EXPECT_EQ(overridden.cacheDir(), (data.Path() / "c").string());
}

}  // namespace
}  // namespace app
