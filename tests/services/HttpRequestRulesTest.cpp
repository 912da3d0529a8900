// The pieces both HTTP clients share, where they decide alone; what the desktop client makes of
// them on the network is in CurlHttpClientTest.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/HttpClient.h"
#include "services/HttpRequestRules.h"
#include "services/TempDirectory.h"

namespace services {
namespace {

using platform::HttpCacheMode;
using platform::HttpRequest;
using platform::HttpRequestKind;

TEST(HttpRequestRules, OnlyA2xxStatusSucceedsAndEachKindHasItsOwnCap) {
    // The pairs 199 and 200, and 299 and 300, sit on both sides of the limits, so a bound that is
    // off by one fails.
    const struct {
        int status;
        bool succeeds;
    } statuses[] = {{0, false},  {199, false}, {200, true}, {204, true},
                    {299, true}, {300, false}, {404, false}};
    for (const auto& c : statuses) {
        // An empty text is the sign of success, so the message doubles as the verdict.
        EXPECT_EQ(StatusError(c.status).empty(), c.succeeds) << c.status;
    }
    EXPECT_EQ(StatusError(503), "HTTP status 503");

    platform::NetworkSettings settings;
    // Three different values, so a kind that read another kind's limit would be caught.
    settings.configurationBodyLimit = 1;
    settings.catalogueBodyLimit = 2;
    settings.imageBodyLimit = 3;
    EXPECT_EQ(BodyCap(settings, HttpRequestKind::Configuration), 1u);
    EXPECT_EQ(BodyCap(settings, HttpRequestKind::Catalogue), 2u);
    EXPECT_EQ(BodyCap(settings, HttpRequestKind::Image), 3u);
}

TEST(HttpRequestRules, OnlyACacheOnlySuccessIsKeptAndAFailureLogsTheMaskedAddressAlone) {
    TempDirectory dir;
    OnDemandResponseCache cache(dir.Path(), 1024);
    const std::string address = "https://h.test/a?phone=0912";

    HttpRequest network(address, HttpRequestKind::Configuration, HttpCacheMode::Network);
    // Succeeds in Network mode, so nothing may be stored; the lookup further down checks this and
    // the failed request together.
    FinishRequest(network, "GET", platform::HttpResponse{false, 200, "fresh", {}, false}, cache);
    EXPECT_TRUE(network.Succeeded());
    HttpRequest failed(address, HttpRequestKind::Configuration, HttpCacheMode::CacheOnly);
    {
        // The capture opens after the first request has finished, so the single warning counted
        // below can only come from the failed one.
        engine::CaptureLog log;
        FinishRequest(failed, "GET",
                      platform::HttpResponse{false, 500, "secret body", StatusError(500), false}, cache);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
        // The parameter's name stays readable while its value is masked: phone=0912 is logged as
        // phone=***.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "GET https://h.test/a?phone=*** failed: HTTP status 500"));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "0912"));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "secret body"));
    }
    EXPECT_FALSE(failed.Succeeded());
    // A new CacheOnly request, because the cache turns down a Network one whatever it holds; only
    // this mode shows that nothing was stored.
    HttpRequest asked(address, HttpRequestKind::Configuration, HttpCacheMode::CacheOnly);
    EXPECT_FALSE(cache.Answer(asked)) << "a network answer or a failure was kept in the cache";

    // Same address as before, now with both conditions met: CacheOnly mode and a 200 status. The
    // earlier miss was therefore not caused by the address.
    HttpRequest cacheOnly(address, HttpRequestKind::Configuration, HttpCacheMode::CacheOnly);
    FinishRequest(cacheOnly, "GET", platform::HttpResponse{false, 200, "kept", {}, false}, cache);
    HttpRequest later(address, HttpRequestKind::Configuration, HttpCacheMode::CacheOnly);
    ASSERT_TRUE(cache.Answer(later));
    EXPECT_TRUE(later.FromCache());
    EXPECT_EQ(later.Body(), "kept");
    // The body "kept" is still stored for this address, so the refusal comes from the request's
    // mode alone.
    HttpRequest notCacheOnly(address, HttpRequestKind::Configuration, HttpCacheMode::Network);
    EXPECT_FALSE(cache.Answer(notCacheOnly)) << "a network request was answered from the cache";
}

}  // namespace
}  // namespace services
