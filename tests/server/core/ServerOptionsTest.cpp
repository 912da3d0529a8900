// The program's command line: what it accepts, and the refusals that keep a deployment safe
// (plain http only on loopback, a certificate never without its key).

#include "server/ServerOptions.h"

#include <gtest/gtest.h>

#include "game/engagement/PlayFabLogin.h"

namespace server {
namespace {

using Outcome = ParsedCommandLine::Outcome;

TEST(ServerOptions, ReadsEveryFlag) {
    const ParsedCommandLine parsed = ParseServerOptions({"--content",
                                                         "c",
                                                         "--web",
                                                         "w",
                                                         "--listen",
                                                         "[::]:443",
                                                         "--tls-cert",
                                                         "a.pem",
                                                         "--tls-key",
                                                         "k.pem",
                                                         "--database",
                                                         "d.sqlite",
                                                         "--max-body",
                                                         "1000",
                                                         "--timeout",
                                                         "3",
                                                         "--rate-limit",
                                                         "0",
                                                         "--threads",
                                                         "2",
                                                         "--trust-forwarded-for",
                                                         "--loopback-country",
                                                         "Testland",
                                                         "--title-id",
                                                         "3D2A9"});
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.text;
    const ServerOptions& o = parsed.options;
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.webDir, "w");
    EXPECT_EQ(o.host, "::");
    EXPECT_EQ(o.port, 443);
    EXPECT_TRUE(o.UsesTls());
    EXPECT_EQ(o.tlsKey, "k.pem");
    EXPECT_EQ(o.database, "d.sqlite");
    EXPECT_EQ(o.maxBodyBytes, 1000u);
    EXPECT_EQ(o.timeoutSeconds, 3);
    EXPECT_EQ(o.rateLimit, 0);
    EXPECT_EQ(o.threads, 2);
    EXPECT_TRUE(o.trustForwardedFor);
    EXPECT_EQ(o.loopbackCountry, "Testland");
    EXPECT_EQ(o.titleId, "3D2A9");
}

TEST(ServerOptions, TakesAValueAfterAnEqualsSign) {
    const ParsedCommandLine parsed = ParseServerOptions(
        {"--content=c", "--listen=127.0.0.1:0", "--database", "x=y.sqlite", "--threads=3"});
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.text;
    EXPECT_EQ(parsed.options.contentDir, "c");
    EXPECT_EQ(parsed.options.port, 0);
    EXPECT_EQ(parsed.options.database, "x=y.sqlite");
    EXPECT_EQ(parsed.options.threads, 3);
}

// A server started without --title-id must let the game as shipped log in.
TEST(ServerOptions, TheDefaultTitleIsTheOneTheGameSendsWhenItsSettingsNameNone) {
    EXPECT_EQ(ParseServerOptions({"--content", "c"}).options.titleId, game::PlayFabLogin::kBuiltInTitleId);
}

TEST(ServerOptions, RefusesWhatCannotRunOrWouldRunUnsafely) {
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    const Case cases[] = {
        {{}, "--content"},
        {{"--content"}, "needs a value"},
        {{"--content", "c", "--bogus"}, "unknown option"},
        {{"--content", "c", "--listen", "0.0.0.0:80"}, "loopback"},
        {{"--content", "c", "--listen", "127.evil.example:80"}, "loopback"},
        {{"--content", "c", "--listen", "127.0.0.1"}, "--listen"},
        {{"--content", "c", "--listen", "127.0.0.1:70000"}, "--listen"},
        {{"--content", "c", "--tls-cert", "a.pem"}, "go together"},
        {{"--content", "c", "--max-body", "-1"}, "--max-body"},
        {{"--content", "c", "--threads", "0"}, "--threads"},
        {{"--content", "c", "--timeout", "10s"}, "--timeout"},
        {{"--content", "c", "--title-id", ""}, "--title-id"},
        {{"--content", "c", "--title-id", "5E0B7'; --"}, "--title-id"},
        {{"--content", "c", "--threads="}, "bad value for --threads"},
        {{"--content", "c", "--trust-forwarded-for=yes"}, "takes no value"},
        {{"--content", "c", "--help=1"}, "takes no value"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = ParseServerOptions(c.arguments);
        SCOPED_TRACE(parsed.text);
        EXPECT_EQ(parsed.outcome, Outcome::Error);
        EXPECT_NE(parsed.text.find(c.says), std::string::npos);
    }
}

TEST(ServerOptions, HelpAndVersionNeedNothingElse) {
    const ParsedCommandLine help = ParseServerOptions({"--help"});
    EXPECT_EQ(help.outcome, Outcome::PrintAndExit);
    EXPECT_NE(help.text.find("--rate-limit"), std::string::npos);
    const ParsedCommandLine version = ParseServerOptions({"--version"});
    EXPECT_EQ(version.outcome, Outcome::PrintAndExit);
    EXPECT_EQ(version.text.rfind("zelbar-server ", 0), 0u);
}

TEST(ServerOptions, PlainHttpListensOnLoopbackOnly) {
    for (const char* host : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) {
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    }
    for (const char* host :
         {"0.0.0.0", "::", "10.0.0.1", "128.0.0.1", "127.example.test", "::ffff:10.0.0.1"}) {
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    }
}

}  // namespace
}  // namespace server
