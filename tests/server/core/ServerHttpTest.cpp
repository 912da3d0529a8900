// The server over real HTTP on loopback: the static files with their tags, types and CORS
// headers, paths that try to leave the content folder, a browser build beside it, the body limit,
// the rate limit, the country check, the probe page and a burst of new connections.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/core/InProcessServer.h"
#include "services/TempDirectory.h"

namespace server {
namespace {

class ServerHttp : public ::testing::Test {
protected:
    ServerHttp() {
        Write("public/download/config_parking.json", R"({"giftcode": {"A": 1}})");
        Write("public/game/zelbar.wasm", "\0asm");
        Write("public/images/ad.png", "png bytes");
        Write("public/.hidden.json", "{}");
        Write("secret.txt", "outside");
        Write("country-ranges.txt", "192.0.2.0/24 Testland\n");
        std::filesystem::create_symlink(content_.Path() / "secret.txt", content_.Path() / "public/link.txt");
        options_.contentDir = content_.Path().string();
        options_.rateLimit = 0;
    }

    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = content_.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    services::TempDirectory content_;
    ServerOptions options_;
};

TEST_F(ServerHttp, ServesFilesWithTypesTagsAndCors) {
    InProcessServer server(options_);
    const httplib::Result config = server.client().Get("/download/config_parking.json");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    EXPECT_EQ(config->body, R"({"giftcode": {"A": 1}})");
    EXPECT_EQ(config->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(config->get_header_value("Cache-Control"), "no-cache");
    EXPECT_EQ(config->get_header_value("Access-Control-Allow-Origin"), "*");
    const std::string etag = config->get_header_value("ETag");
    ASSERT_FALSE(etag.empty());

    const httplib::Result same =
        server.client().Get("/download/config_parking.json", {{"If-None-Match", etag}});
    ASSERT_TRUE(same);
    EXPECT_EQ(same->status, 304);
    EXPECT_TRUE(same->body.empty());

    // A changed file gets a new tag, so a browser holding the old one downloads it again.
    Write("public/download/config_parking.json", R"({"giftcode": {"B": 2}})");
    const httplib::Result changed =
        server.client().Get("/download/config_parking.json", {{"If-None-Match", etag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_NE(changed->get_header_value("ETag"), etag);

    const httplib::Result wasm = server.client().Get("/game/zelbar.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    const httplib::Result image = server.client().Get("/images/ad.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(image->get_header_value("Cache-Control"), "public, max-age=3600");

    const httplib::Result preflight = server.client().Options("/download/config_parking.json");
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("X-Session-Ticket"),
              std::string::npos);
}

TEST_F(ServerHttp, NothingOutsideThePublicFolderIsServed) {
    InProcessServer server(options_);
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/download/%2E%2E/%2E%2E/secret.txt",
                             "/link.txt", "/.hidden.json", "/download", "/", "/download//config_parking.json",
                             "/missing.json", "/download/config_parking.json%00.png"}) {
        const httplib::Result result = server.client().Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        EXPECT_EQ(result->body.find("outside"), std::string::npos) << path;
    }
}

// A browser build served beside the content: its page at /, the wasm type a browser insists on
// for streaming compilation, every file revalidated (a rebuilt build keeps its names), and the
// same refusals as the content folder's.
TEST_F(ServerHttp, ABrowserBuildIsServedAtTheRootAndKeptInsideItsFolder) {
    Write("web/zelbar.html", "<!doctype html><canvas id=canvas></canvas>");
    Write("web/zelbar.wasm", "\0asm");
    Write("web/download/config_parking.json", "{}");
    std::filesystem::create_symlink(content_.Path() / "secret.txt", content_.Path() / "web/link.txt");
    options_.webDir = (content_.Path() / "web").string();
    InProcessServer server(options_);

    const httplib::Result index = server.client().Get("/");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->status, 200);
    EXPECT_EQ(index->body, "<!doctype html><canvas id=canvas></canvas>");
    EXPECT_EQ(index->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(index->get_header_value("Cache-Control"), "no-cache");
    EXPECT_EQ(index->get_header_value("Access-Control-Allow-Origin"), "*");
    const httplib::Result same =
        server.client().Get("/", {{"If-None-Match", index->get_header_value("ETag")}});
    ASSERT_TRUE(same);
    EXPECT_EQ(same->status, 304);

    const httplib::Result wasm = server.client().Get("/zelbar.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->status, 200);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm->get_header_value("Cache-Control"), "no-cache");

    // The content folder's file wins over the build's file of the same name.
    const httplib::Result config = server.client().Get("/download/config_parking.json");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->body, R"({"giftcode": {"A": 1}})");

    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E/web/../secret.txt", "/link.txt",
                             "/../public/images/../../secret.txt"}) {
        const httplib::Result result = server.client().Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        EXPECT_EQ(result->body.find("outside"), std::string::npos) << path;
    }
}

TEST_F(ServerHttp, AnOversizedBodyIsRefused) {
    options_.maxBodyBytes = 1024;
    InProcessServer server(options_);
    const httplib::Result small =
        server.client().Post("/anything", std::string(1000, 'x'), "application/json");
    ASSERT_TRUE(small);
    EXPECT_NE(small->status, 413);
    const httplib::Result big = server.client().Post("/anything", std::string(2000, 'x'), "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
}

TEST_F(ServerHttp, AClientOverTheRateLimitIsToldToWait) {
    options_.rateLimit = 5;
    InProcessServer server(options_);
    int refused = 0;
    for (int i = 0; i < 8; ++i) {
        const httplib::Result result = server.client().Get(Server::kProbePath);
        ASSERT_TRUE(result);
        if (result->status == 429) {
            ++refused;
            EXPECT_EQ(result->get_header_value("Retry-After"), "1");
        }
    }
    // The burst is 5; a few may have refilled while the requests ran.
    EXPECT_GE(refused, 2);
}

TEST_F(ServerHttp, TheCountryCheckAnswersFromTheTableAndTheLoopbackDefault) {
    InProcessServer server(options_);
    const httplib::Result loopback = server.client().Get("/ipcheck.php?p=country");
    ASSERT_TRUE(loopback);
    EXPECT_EQ(loopback->status, 200);
    EXPECT_EQ(loopback->body, "Iran");
    EXPECT_EQ(loopback->get_header_value("Cache-Control"), "no-store");

    const httplib::Result other = server.client().Get("/ipcheck.php?p=weather");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 400);

    // The forwarded address counts only when the server was told it stands behind a balancer.
    const httplib::Headers forwarded = {{"X-Forwarded-For", "5.52.0.1, 192.0.2.9"}};
    const httplib::Result untrusted = server.client().Get("/ipcheck.php?p=country", forwarded);
    ASSERT_TRUE(untrusted);
    EXPECT_EQ(untrusted->body, "Iran");
    options_.trustForwardedFor = true;
    InProcessServer behindBalancer(options_);
    const httplib::Result trusted = behindBalancer.client().Get("/ipcheck.php?p=country", forwarded);
    ASSERT_TRUE(trusted);
    EXPECT_EQ(trusted->body, "Testland");
}

TEST_F(ServerHttp, TheProbePageAnswers) {
    InProcessServer server(options_);
    const httplib::Result probe = server.client().Get(Server::kProbePath);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 200);
    EXPECT_NE(probe->body.find("ok"), std::string::npos);
}

TEST_F(ServerHttp, RoutesRegisteredBeforeBindingComeBeforeTheFiles) {
    Write("public/client/login", "a file");
    options_.port = 0;
    Server server(options_);
    server.routes().Get("/client/login", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("a route", "text/plain");
    });
    const int port = server.Bind();
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.Listen(); });
    httplib::Client client("127.0.0.1", port);
    const httplib::Result result = client.Get("/client/login");
    server.Stop();
    thread.join();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body, "a route");
}

// Players arrive in bursts; a connection the system has no room to queue is dropped and reaches
// the player as a stall of seconds. Before Listen() nothing is accepted, so every connection
// below must fit in the queue.
TEST_F(ServerHttp, ABurstOfNewConnectionsIsQueuedNotDropped) {
    options_.port = 0;
    Server server(options_);
    const int port = server.Bind();
    ASSERT_GT(port, 0);
    constexpr int kBurst = 64;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<pollfd> connections;
    for (int i = 0; i < kBurst; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        connections.push_back({fd, POLLOUT, 0});
    }
    // A dropped handshake is tried again after a second and dropped again: two seconds tell.
    int connected = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (connected < kBurst && std::chrono::steady_clock::now() < deadline) {
        poll(connections.data(), connections.size(), 100);
        connected = 0;
        for (const pollfd& connection : connections) {
            int error = -1;
            socklen_t length = sizeof error;
            getsockopt(connection.fd, SOL_SOCKET, SO_ERROR, &error, &length);
            connected += (connection.revents & POLLOUT) != 0 && error == 0 ? 1 : 0;
        }
    }
    for (const pollfd& connection : connections) {
        close(connection.fd);
    }
    EXPECT_EQ(connected, kBurst);
}

}  // namespace
}  // namespace server
