#include "app/CommandLine.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ParseCommandLine, ReadsTheScriptedRunSwitches) {
    const ParseResult parsed = ParseCommandLine({"--headless", "--script", "win.txt", "--seed", "42",
                                                 "--data-dir", "/tmp/d", "--lang", "en", "--market", "Myket",
                                                 "--settings", "loopback.json", "--cache-dir", "/tmp/c"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.line.headless);
    EXPECT_EQ(parsed.line.scriptFile, "win.txt");
    EXPECT_EQ(parsed.line.seed, 42u);
    EXPECT_EQ(parsed.line.dataDir, "/tmp/d");
    EXPECT_EQ(parsed.line.lang, "en");
    EXPECT_EQ(parsed.line.market, "Myket");
    EXPECT_EQ(parsed.line.settingsFile, "loopback.json");
    EXPECT_EQ(parsed.line.cacheDir, "/tmp/c");
}

TEST(ParseCommandLine, ReadsTheWindowSwitches) {
    const ParseResult parsed =
        ParseCommandLine({"--window", "960x540", "--render-scale", "1.5", "--developer"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.line.windowWidth, 960);
    EXPECT_EQ(parsed.line.windowHeight, 540);
    EXPECT_FLOAT_EQ(parsed.line.renderScale, 1.5f);
    EXPECT_TRUE(parsed.line.developer);
}

TEST(ParseCommandLine, RejectsBadValues) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--script"}, "--script needs a value"},
        {{"--seed", "-1"}, "bad value for --seed: '-1'"},
        {{"--seed", "4294967296"}, "bad value for --seed: '4294967296'"},
        {{"--lang", "de"}, "bad value for --lang: 'de'"},
        {{"--market", "Bazaar"}, "bad value for --market: 'Bazaar'"},
        {{"--scripts", "a"}, "unknown argument: '--scripts'"},
        {{"--settings", ""}, "bad value for --settings: ''"},
        {{"--cache-dir"}, "--cache-dir needs a value"},
        {{"--headless", "--screenshot", "a.png"},
         "--screenshot needs the window; leave out --headless (xvfb-run -a gives a display)"},
        {{"--window", "540"}, "bad value for --window: '540'"},
        {{"--window", "0x960"}, "bad value for --window: '0x960'"},
        {{"--window", "540x960x2"}, "bad value for --window: '540x960x2'"},
        {{"--render-scale", "0"}, "bad value for --render-scale: '0'"},
        {{"--render-scale", "nan"}, "bad value for --render-scale: 'nan'"},
        {{"--render-scale", "2x"}, "bad value for --render-scale: '2x'"},
        {{"--headless", "--window", "960x540"},
         "--window and --render-scale shape the window; a headless run has none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error);
    }
}

TEST(ResolveCacheDir, TakesTheCommandLineThenTheSettingsThenXdgThenHome) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const std::string savedXdg = xdg != nullptr ? xdg : "";
    setenv("XDG_CACHE_HOME", "/xdg/cache", 1);
    EXPECT_EQ(ResolveCacheDir("/cli", "/settings"), "/cli");
    EXPECT_EQ(ResolveCacheDir("", "/settings"), "/settings");
    EXPECT_EQ(ResolveCacheDir("", ""), "/xdg/cache/zelbar");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(ResolveCacheDir("", ""), std::string(std::getenv("HOME")) + "/.cache/zelbar");
    if (xdg != nullptr) {
        setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
    }
}

}  // namespace
}  // namespace app
