// The libcurl client against servers of the test's own on 127.0.0.1: what a request gets back,
// every way a server can fail it (each ending in the failure path while frames keep stepping),
// https with the test's own authority, and the cache-only mode across runs.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "platform/HttpClient.h"
#include "services/CurlHttpClient.h"
#include "services/LoopbackHttpServer.h"
#include "services/MisbehavingServer.h"
#include "services/TempDirectory.h"
#include "services/TestCertificate.h"

namespace services {
namespace {

using engine::CaptureLog;
using engine::LogLevel;
using platform::HttpCacheMode;
using platform::HttpRequest;
using platform::HttpRequestKind;

constexpr int kCap = 64 * 1024;

// Short time-outs keep the failing cases quick; the caps are small enough to reach.
platform::NetworkSettings QuickSettings() {
    platform::NetworkSettings settings;
    settings.connectTimeoutSeconds = 1.0f;
    settings.totalTimeoutSeconds = 0.4f;
    settings.configurationBodyLimit = kCap;
    settings.catalogueBodyLimit = kCap;
    settings.imageBodyLimit = kCap;
    return settings;
}

int LinesFrom(const CaptureLog& log, const std::string& source) {
    int count = 0;
    for (const engine::LogLine& line : log.Lines()) {
        count += line.source == source ? 1 : 0;
    }
    return count;
}

std::string AllText(const CaptureLog& log) {
    std::string text;
    for (const engine::LogLine& line : log.Lines()) {
        text += line.text + "\n";
    }
    return text;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    CurlHttpClient& Client(const platform::NetworkSettings& settings = QuickSettings()) {
        return static_cast<CurlHttpClient&>(platform::InstallHttpClient(
            runtime, std::make_unique<CurlHttpClient>(settings, cacheDir.Path())));
    }

    // Steps frames, each after a short real pause so the network gets time, until the request is
    // ready or a few seconds have passed; returns the number of frames stepped.
    int StepUntilReady(const HttpRequest& request) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int frames = 0;
        while (!request.Ready() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            runtime.Frame(engine::Runtime::kDefaultFrameTime);
            ++frames;
        }
        return frames;
    }

    TempDirectory cacheDir;
    engine::Runtime runtime;
};

engine::Routine Fetch(platform::HttpClient& client, std::string address, std::string& body, bool& done) {
    std::shared_ptr<HttpRequest> request = client.Get(address, HttpRequestKind::Configuration);
    co_await *request;
    body = request->Succeeded() ? request->Body() : "failed: " + request->Error();
    done = true;
}

TEST_F(CurlHttpClientTest, ARoutineAwaitsAGetThatSendsNoHeadersOfTheGamesOwn) {
    LoopbackHttpServer server;
    httplib::Headers received;
    server.server().Get("/download/config.json",
                        [&](const httplib::Request& request, httplib::Response& response) {
                            received = request.headers;
                            response.set_content(R"({"spinnercycle": 30})", "application/json");
                        });
    server.Start();
    platform::HttpClient& client = Client();

    std::string body;
    bool done = false;
    runtime.routines().Start(this, Fetch(client, server.Address("/download/config.json"), body, done));
    EXPECT_FALSE(done) << "answered inside the frame that asked";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        runtime.Frame(engine::Runtime::kDefaultFrameTime);
    }

    EXPECT_EQ(body, R"({"spinnercycle": 30})");
    // What libcurl itself sends, and the server's own notes of the peer; nothing of ours.
    for (const auto& [name, value] : received) {
        EXPECT_TRUE(name == "Host" || name == "Accept" || name.starts_with("REMOTE_") ||
                    name.starts_with("LOCAL_"))
            << "sent header " << name << ": " << value;
    }
}

// A failure reported by the server side: the transfer ran and ended badly.
struct ServerFailure {
    const char* name;
    std::function<std::string(std::unique_ptr<LoopbackHttpServer>&, std::unique_ptr<MisbehavingServer>&)>
        serve;
    const char* error;  // a fragment of the request's error text
    bool slow = false;  // the server holds the request up: frames must go on meanwhile
};

std::string Serve(std::unique_ptr<LoopbackHttpServer>& server,
                  const std::function<void(httplib::Server&)>& routes) {
    server = std::make_unique<LoopbackHttpServer>();
    routes(server->server());
    server->Start();
    return server->Address("/file?token=s3cret");
}

std::string Misbehave(std::unique_ptr<MisbehavingServer>& server, MisbehavingServer::Fault fault) {
    server = std::make_unique<MisbehavingServer>(fault);
    return server->Address("/file?token=s3cret");
}

// 50 MB from a buffer of 64 KiB, announced with its length or in chunks without one.
void ServeFiftyMegabytes(httplib::Server& server, bool announced) {
    static const std::string block(64 * 1024, 'z');
    constexpr std::size_t kSize = 50u * 1024 * 1024;
    server.Get("/file", [announced](const httplib::Request&, httplib::Response& response) {
        auto provide = [](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= kSize) {
                sink.done();
                return true;
            }
            return sink.write(block.data(), std::min(block.size(), kSize - offset));
        };
        if (announced) {
            response.set_content_provider(
                kSize, "application/octet-stream",
                [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    return provide(offset, sink);
                });
        } else {
            response.set_chunked_content_provider(
                "application/octet-stream",
                [provide, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                    const std::size_t before = sent;
                    sent += block.size();
                    return provide(before, sink);
                });
        }
    });
}

TEST_F(CurlHttpClientTest, EveryFailingServerEndsInTheFailurePathWithOneMaskedLineWhileFramesStep) {
    using Fault = MisbehavingServer::Fault;
    const ServerFailure cases[] = {
        {"never answers", [](auto&, auto& raw) { return Misbehave(raw, Fault::NeverAnswers); }, "Timeout",
         true},
        {"trickles", [](auto&, auto& raw) { return Misbehave(raw, Fault::Trickles); }, "Timeout", true},
        {"resets the connection", [](auto&, auto& raw) { return Misbehave(raw, Fault::Resets); },
         "receiving"},
        {"sends 50 MB announced",
         [](auto& http, auto&) {
             return Serve(http, [](httplib::Server& s) { ServeFiftyMegabytes(s, true); });
         },
         "larger than 65536 bytes"},
        {"sends 50 MB in chunks",
         [](auto& http, auto&) {
             return Serve(http, [](httplib::Server& s) { ServeFiftyMegabytes(s, false); });
         },
         "larger than 65536 bytes"},
        {"answers 404",
         [](auto& http, auto&) {
             return Serve(http, [](httplib::Server& s) {
                 s.Get("/file", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
             });
         },
         "HTTP status 404"},
        {"redirects to a file address",
         [](auto& http, auto&) {
             return Serve(http, [](httplib::Server& s) {
                 s.Get("/file", [](const httplib::Request&, httplib::Response& r) {
                     r.set_redirect("file:///etc/passwd");
                 });
             });
         },
         "not supported"},
        {"refuses the connection",
         [](auto& http, auto&) {
             const std::string address = Serve(http, [](httplib::Server&) {});
             http->Stop();
             return address;
         },
         "connect"},
    };
    platform::HttpClient& client = Client();
    for (const ServerFailure& failure : cases) {
        SCOPED_TRACE(failure.name);
        std::unique_ptr<LoopbackHttpServer> http;
        std::unique_ptr<MisbehavingServer> raw;
        const std::string address = failure.serve(http, raw);
        CaptureLog log;

        const std::shared_ptr<HttpRequest> request = client.Get(address, HttpRequestKind::Configuration);
        const int frames = StepUntilReady(*request);
        EXPECT_GE(frames, 1) << "answered inside the frame that asked";

        ASSERT_TRUE(request->Ready());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find(failure.error), std::string::npos) << request->Error();
        EXPECT_LE(request->Body().size(), static_cast<std::size_t>(kCap));
        if (failure.slow) {
            // Frames went on while the request was out: none waited for the server.
            EXPECT_GE(frames, 5);
        }
        EXPECT_EQ(LinesFrom(log, "HttpClient"), 1) << AllText(log);
        EXPECT_NE(AllText(log).find("token=***"), std::string::npos) << AllText(log);
        EXPECT_EQ(AllText(log).find("s3cret"), std::string::npos) << AllText(log);
    }
}

TEST_F(CurlHttpClientTest, ARedirectLoopStopsAfterThreeRedirects) {
    LoopbackHttpServer server;
    int asked = 0;
    server.server().Get("/loop", [&](const httplib::Request&, httplib::Response& response) {
        ++asked;
        response.set_redirect("/loop");
    });
    server.Start();
    CaptureLog log;

    const std::shared_ptr<HttpRequest> request =
        Client().Get(server.Address("/loop"), HttpRequestKind::Catalogue);
    StepUntilReady(*request);

    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("redirects"), std::string::npos) << request->Error();
    EXPECT_EQ(asked, 1 + CurlHttpClient::kMaxRedirects);
}

TEST_F(CurlHttpClientTest, AddressesThatAreNotHttpFailAtOnceWithoutTheNetwork) {
    platform::HttpClient& client = Client();
    for (const char* address : {"", "ftp://127.0.0.1/file", "file:///etc/passwd", "gopher://127.0.0.1/",
                                "/download/config_parking.json", "javascript:alert(1)"}) {
        SCOPED_TRACE(address);
        CaptureLog log;
        const std::shared_ptr<HttpRequest> request = client.Get(address, HttpRequestKind::Image);
        ASSERT_TRUE(request->Ready());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_FALSE(request->Error().empty());
        EXPECT_EQ(LinesFrom(log, "HttpClient"), 1);
    }
}

TEST_F(CurlHttpClientTest, HttpsIsVerifiedAgainstTheSystemAndTheExtraAuthority) {
    const TestCertificate certificate(cacheDir.Path() / "authority.pem");
    LoopbackHttpServer server(certificate.Certificate(), certificate.Key());
    server.server().Get("/ads.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("[]", "application/json");
    });
    server.Start();

    // A TLS handshake under the sanitizers on a busy machine can take longer than the quick
    // time-out, which would fail the request for the wrong reason.
    platform::NetworkSettings patient = QuickSettings();
    patient.totalTimeoutSeconds = 4.0f;  // within StepUntilReady's five seconds
    {
        CaptureLog log;
        const std::shared_ptr<HttpRequest> untrusted =
            Client(patient).Get(server.Address("/ads.json"), HttpRequestKind::Catalogue);
        StepUntilReady(*untrusted);
        EXPECT_FALSE(untrusted->Succeeded()) << "a certificate nobody vouches for was accepted";
        EXPECT_NE(untrusted->Error().find("certificate"), std::string::npos) << untrusted->Error();
    }

    platform::NetworkSettings trusting = patient;
    trusting.extraCaFile = (cacheDir.Path() / "authority.pem").string();
    const std::shared_ptr<HttpRequest> trusted =
        Client(trusting).Get(server.Address("/ads.json"), HttpRequestKind::Catalogue);
    StepUntilReady(*trusted);
    EXPECT_TRUE(trusted->Succeeded()) << trusted->Error();
    EXPECT_EQ(trusted->Body(), "[]");
}

TEST_F(CurlHttpClientTest, CacheOnlyIsAnsweredFromTheCacheOnALaterRunWithTheServerGone) {
    auto server = std::make_unique<LoopbackHttpServer>();
    int asked = 0;
    server->server().Get("/ad.png", [&](const httplib::Request&, httplib::Response& response) {
        ++asked;
        response.set_content(std::string("\x89PNG\0\1", 6), "image/png");
    });
    server->Start();
    const std::string address = server->Address("/ad.png");

    {
        CurlHttpClient& firstRun = Client();
        // The network mode neither keeps nor reads the cache.
        const std::shared_ptr<HttpRequest> plain = firstRun.Get(address, HttpRequestKind::Image);
        StepUntilReady(*plain);
        ASSERT_TRUE(plain->Succeeded()) << plain->Error();
        // Let go of at once, as a pre-fetch is: it still runs to its end and fills the cache.
        firstRun.Get(address, HttpRequestKind::Image, HttpCacheMode::CacheOnly);
        runtime.StepUntil(1000, [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return firstRun.InFlight() == 0;
        });
        EXPECT_EQ(asked, 2);
    }
    server.reset();

    engine::Runtime laterRun;
    platform::HttpClient& secondRun = platform::InstallHttpClient(
        laterRun, std::make_unique<CurlHttpClient>(QuickSettings(), cacheDir.Path()));
    const std::shared_ptr<HttpRequest> cached =
        secondRun.Get(address, HttpRequestKind::Image, HttpCacheMode::CacheOnly);
    ASSERT_TRUE(cached->Ready()) << "a cached answer waits for no frame";
    EXPECT_TRUE(cached->Succeeded());
    EXPECT_TRUE(cached->FromCache());
    EXPECT_EQ(cached->Status(), 200);
    EXPECT_EQ(cached->Body(), std::string("\x89PNG\0\1", 6));

    CaptureLog log;
    const std::shared_ptr<HttpRequest> plain = secondRun.Get(address, HttpRequestKind::Image);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!plain->Ready() && std::chrono::steady_clock::now() < giveUp) {
        laterRun.Frame(engine::Runtime::kDefaultFrameTime);
    }
    EXPECT_FALSE(plain->Succeeded()) << "the network mode was answered from the cache";
}

TEST_F(CurlHttpClientTest, AFailedCacheOnlyAnswerIsNotKept) {
    LoopbackHttpServer server;
    int asked = 0;
    server.server().Get("/ad.png", [&](const httplib::Request&, httplib::Response& response) {
        response.status = ++asked == 1 ? 503 : 200;
        response.set_content("picture", "image/png");
    });
    server.Start();
    platform::HttpClient& client = Client();
    CaptureLog log;

    const std::shared_ptr<HttpRequest> failed =
        client.Get(server.Address("/ad.png"), HttpRequestKind::Image, HttpCacheMode::CacheOnly);
    StepUntilReady(*failed);
    const std::shared_ptr<HttpRequest> retried =
        client.Get(server.Address("/ad.png"), HttpRequestKind::Image, HttpCacheMode::CacheOnly);
    StepUntilReady(*retried);

    EXPECT_EQ(failed->Status(), 503);
    EXPECT_FALSE(failed->Succeeded());
    EXPECT_TRUE(retried->Succeeded());
    EXPECT_FALSE(retried->FromCache());
    EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace services

namespace services {
namespace {

// The backend's POST: the body as JSON with the caller's headers, and a ticket in a header seen by
// the server but by no log line, even when the call fails.
TEST_F(CurlHttpClientTest, APostSendsItsJsonBodyAndHeadersAndLogsNoHeaderValue) {
    LoopbackHttpServer server;
    std::string body;
    std::string contentType;
    std::string ticket;
    server.server().Post("/client/inventory",
                         [&](const httplib::Request& request, httplib::Response& response) {
                             body = request.body;
                             contentType = request.get_header_value("Content-Type");
                             ticket = request.get_header_value("X-Session-Ticket");
                             response.status = 401;
                             response.set_content(R"({"error": "NotAuthenticated"})", "application/json");
                         });
    server.Start();
    CaptureLog log;

    const std::shared_ptr<HttpRequest> request =
        Client().PostJson(server.Address("/client/inventory?x=1"), R"({"a": 1})",
                          {{"X-Session-Ticket", "secret-ticket"}}, HttpRequestKind::Configuration);
    StepUntilReady(*request);

    EXPECT_EQ(body, R"({"a": 1})");
    EXPECT_EQ(contentType, "application/json");
    EXPECT_EQ(ticket, "secret-ticket");
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 401);
    EXPECT_EQ(request->Body(), R"({"error": "NotAuthenticated"})") << "a failure keeps the service's answer";
    EXPECT_NE(AllText(log).find("POST http://127.0.0.1"), std::string::npos) << AllText(log);
    EXPECT_EQ(AllText(log).find("secret-ticket"), std::string::npos) << AllText(log);
}

// A redirect would take the ticket to wherever it points; a POST stops at the first answer.
TEST_F(CurlHttpClientTest, APostFollowsNoRedirect) {
    LoopbackHttpServer server;
    int elsewhere = 0;
    server.server().Post("/moved", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/elsewhere", 307);
    });
    server.server().Post("/elsewhere", [&](const httplib::Request&, httplib::Response&) { ++elsewhere; });
    server.Start();

    const std::shared_ptr<HttpRequest> request = Client().PostJson(
        server.Address("/moved"), "{}", {{"X-Session-Ticket", "t"}}, HttpRequestKind::Configuration);
    StepUntilReady(*request);

    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 307);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(CurlHttpClientTest, APostWithALineBreakInAHeaderOrNoAddressFailsAtOnce) {
    CaptureLog log;
    const std::shared_ptr<HttpRequest> split =
        Client().PostJson("http://127.0.0.1:9/x", "{}", {{"X-Session-Ticket", "t\r\nX-Other: 1"}},
                          HttpRequestKind::Configuration);
    const std::shared_ptr<HttpRequest> offline =
        Client().PostJson("", "{}", {}, HttpRequestKind::Configuration);

    EXPECT_TRUE(split->Ready());
    EXPECT_FALSE(split->Succeeded());
    EXPECT_TRUE(offline->Ready());
    EXPECT_FALSE(offline->Succeeded());
    EXPECT_EQ(AllText(log).find("X-Other"), std::string::npos) << AllText(log);
}

}  // namespace
}  // namespace services
