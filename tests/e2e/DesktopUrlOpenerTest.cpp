// The window's browser hand-off: only web addresses go, and they reach the opener program as one
// argument, untouched, with no shell in between (a stand-in `xdg-open` on PATH records what it
// was given).

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/desktop/DesktopUrlOpener.h"
#include "engine/Log.h"
#include "platform/MaskedAddress.h"
#include "platform/OpenableAddress.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(DesktopUrlOpenerTest, OnlyPlainWebAddressesAreOpenable) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://example.com/parkingdonate", true},
        {"HTTP://example.com/", true},
        {"https://example.com/\xD8\xB2\xD9\x84", true},  // UTF-8 in the path
        {"https://", false},
        {"ftp://example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::IsOpenableAddress(c.url), c.openable) << c.url;
    }
    EXPECT_FALSE(platform::IsOpenableAddress("https://example.com/" + std::string(3000, 'a')));
}

TEST(DesktopUrlOpenerTest, AddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    const fs::path dir = fs::temp_directory_path() / ("zelbar-opener-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path opener = dir / "fake-open";
    const fs::path record = dir / "argument.txt";
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record.string() << ".tmp' && mv '"
               << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    fs::permissions(opener, fs::perms::owner_all);
    const std::string path = dir.string() + ":" + (std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    setenv("PATH", path.c_str(), 1);

    // Everything a shell would act on, in an address that is still a plain web address.
    const std::string url = "https://example.com/?a=1&b=$(touch%20" + (dir / "pwned").string() + ");c=`id`|x";
    engine::CaptureLog log;
    {
        DesktopUrlOpener desktop("fake-open");
        EXPECT_FALSE(desktop.Open("file:///etc/passwd"));
        EXPECT_TRUE(desktop.Open(url));
        for (int i = 0; i < 500 && !fs::exists(record); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::ifstream file(record);
    const std::string got((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1|" + url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not an http or https address"));
    // The log shows the address with its query values masked: they may carry a player's data.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "page opened: " + platform::MaskedAddress(url)));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "a=1"));
    fs::remove_all(dir);
}

TEST(DesktopUrlOpenerTest, MissingOpenerIsLoggedAndReportedAsNotOpened) {
    engine::CaptureLog log;
    DesktopUrlOpener desktop("zelbar-no-such-opener");
    EXPECT_FALSE(desktop.Open("https://example.com/"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot start zelbar-no-such-opener"));
}

}  // namespace
}  // namespace app
