// The build's settings file: the shipped one, a test's own laid over it, and files or values the
// game cannot use, each logged and answered with values it can.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "services/BuildSettingsFile.h"
#include "services/TempDirectory.h"

namespace services {
namespace {

using engine::CaptureLog;
using engine::LogLevel;
namespace fs = std::filesystem;

const fs::path kShipped = fs::path(ZELBAR_ASSETS_DIR) / "config" / "settings.json";

fs::path Write(const TempDirectory& directory, const std::string& name, const std::string& text) {
    const fs::path file = directory.Path() / name;
    std::ofstream(file) << text;
    return file;
}

TEST(BuildSettingsFile, TheShippedFileReadsCleanlyAndSetsNoServerSoTheGamePlaysOffline) {
    CaptureLog log;
    const platform::BuildSettings settings = LoadBuildSettings(kShipped);

    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    for (const std::string* server :
         {&settings.servers.configuration, &settings.servers.catalogue, &settings.servers.web,
          &settings.servers.prize, &settings.addresses.wheelItems, &settings.addresses.probePage,
          &settings.backend.address}) {
        EXPECT_EQ(*server, "");
    }
    EXPECT_EQ(platform::Address(settings.servers.configuration, settings.paths.configuration), "");
    EXPECT_EQ(settings.paths.catalogue, "mirel/wall/InternalAds.json");
    EXPECT_EQ(settings.ads.mediationKey.size(), 48u);
    EXPECT_EQ(settings.ads.rewardedPlacement.size(), 36u);
    EXPECT_EQ(settings.market, "CafeBazaar");
}

TEST(BuildSettingsFile, AnOverrideChangesOnlyWhatItNames) {
    TempDirectory directory;
    const fs::path mine = Write(directory, "mine.json", R"({
        "servers": {"configuration": "http://127.0.0.1:8080/"},
        "network": {"totalTimeoutSeconds": 0.5, "extraCaFile": "/tmp/ca.pem"},
        "market": "Myket"
    })");
    const platform::BuildSettings shipped = LoadBuildSettings(kShipped);
    const platform::BuildSettings settings = LoadBuildSettings(kShipped, mine);

    EXPECT_EQ(platform::Address(settings.servers.configuration, settings.paths.configuration),
              "http://127.0.0.1:8080/download/config_parking.json");
    EXPECT_FLOAT_EQ(settings.network.totalTimeoutSeconds, 0.5f);
    EXPECT_EQ(settings.network.extraCaFile, "/tmp/ca.pem");
    EXPECT_EQ(settings.market, "Myket");
    EXPECT_EQ(settings.ads.placementKey, shipped.ads.placementKey);
    EXPECT_FLOAT_EQ(settings.network.connectTimeoutSeconds, shipped.network.connectTimeoutSeconds);
    EXPECT_EQ(settings.servers.catalogue, "");
}

TEST(BuildSettingsFile, AFileThatCannotBeReadIsLoggedAndLeavesTheSettingsBelowIt) {
    TempDirectory directory;
    const struct {
        const char* name;
        fs::path file;
    } bad[] = {
        {"missing", directory.Path() / "absent.json"},
        {"not JSON", Write(directory, "broken.json", R"({"servers": {"configuration": "http://x)")},
        {"an array", Write(directory, "array.json", "[1, 2]")},
    };
    const platform::BuildSettings shipped = LoadBuildSettings(kShipped);
    for (const auto& file : bad) {
        SCOPED_TRACE(file.name);
        {
            CaptureLog log;
            const platform::BuildSettings settings = LoadBuildSettings(kShipped, file.file);
            EXPECT_TRUE(log.Contains(LogLevel::Error, file.file.string() + ":"));
            EXPECT_TRUE(log.Contains(LogLevel::Error, "keeping the shipped settings"));
            EXPECT_EQ(settings.ads.mediationKey, shipped.ads.mediationKey);
        }
        CaptureLog log;
        const platform::BuildSettings builtIn = LoadBuildSettings(file.file);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the game plays offline"));
        EXPECT_EQ(builtIn.paths.configuration, "download/config_parking.json");
        EXPECT_EQ(builtIn.servers.configuration, "");
    }
}

TEST(BuildSettingsFile, ValuesTheGameCannotUseAreLoggedAndReplaced) {
    TempDirectory directory;
    const fs::path file = Write(directory, "values.json", R"json({
        "servers": {"catalogue": "ftp://studio:s3cret@files.test", "web": "https://web.test"},
        "addresses": {"probePage": "javascript:alert(1)"},
        "network": {"connectTimeoutSeconds": -1, "totalTimeoutSeconds": "fast", "imageBodyLimit": 0,
                    "cacheSizeLimit": -5},
        "market": "Amazon"
    })json");
    CaptureLog log;
    const platform::BuildSettings settings = LoadBuildSettings(kShipped, file);
    const platform::BuildSettings builtIn;

    EXPECT_EQ(settings.servers.catalogue, "");
    EXPECT_EQ(settings.servers.web, "https://web.test");
    EXPECT_EQ(settings.addresses.probePage, "");
    EXPECT_FLOAT_EQ(settings.network.connectTimeoutSeconds, builtIn.network.connectTimeoutSeconds);
    EXPECT_FLOAT_EQ(settings.network.totalTimeoutSeconds, builtIn.network.totalTimeoutSeconds);
    EXPECT_EQ(settings.network.imageBodyLimit, builtIn.network.imageBodyLimit);
    EXPECT_EQ(settings.network.cacheSizeLimit, builtIn.network.cacheSizeLimit);
    EXPECT_EQ(settings.market, "CafeBazaar");
    for (const char* named :
         {"servers.catalogue", "addresses.probePage", "network.connectTimeoutSeconds",
          "network.totalTimeoutSeconds", "network.imageBodyLimit", "network.cacheSizeLimit", "market"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, named)) << named;
    }
    EXPECT_FALSE(log.Contains(LogLevel::Error, "s3cret")) << "a password in the log";
}

TEST(BuildSettings, AddressJoinsServerAndPathWithOneSlashAndIsEmptyWithoutAServer) {
    EXPECT_EQ(platform::Address("https://a.test", "x/y.json"), "https://a.test/x/y.json");
    EXPECT_EQ(platform::Address("https://a.test/", "/x/y.json"), "https://a.test/x/y.json");
    EXPECT_EQ(platform::Address("https://a.test/", "x"), "https://a.test/x");
    EXPECT_EQ(platform::Address("https://a.test", "/x"), "https://a.test/x");
    EXPECT_EQ(platform::Address("", "x/y.json"), "");
}

}  // namespace
}  // namespace services
