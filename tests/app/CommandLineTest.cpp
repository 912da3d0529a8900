#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ParseCommandLine, ReadsTheScriptedRunSwitches) {
    const ParseResult parsed =
        ParseCommandLine({"--headless", "--script", "win.txt", "--seed", "42", "--data-dir", "/tmp/d",
                          "--lang", "en", "--market", "Myket"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.line.headless);
    EXPECT_EQ(parsed.line.scriptFile, "win.txt");
    EXPECT_EQ(parsed.line.seed, 42u);
    EXPECT_EQ(parsed.line.dataDir, "/tmp/d");
    EXPECT_EQ(parsed.line.lang, "en");
    EXPECT_EQ(parsed.line.market, "Myket");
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
        {{"--headless", "--screenshot", "a.png"},
         "--screenshot needs the window; leave out --headless (xvfb-run -a gives a display)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error);
    }
}

}  // namespace
}  // namespace app
