// A server process killed outright in the middle of a stream of additions: every addition it
// answered is in the database afterwards, and the balance is the sum of the additions kept.

#include <atomic>
#include <set>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/backend/BackendOptions.h"
#include "server/backend/BackendRoutes.h"
#include "server/backend/SecretTokens.h"
#include "server/backend/SqliteBackendStore.h"
#include "services/TempDirectory.h"

namespace server::backend {
namespace {

using Json = nlohmann::json;

// The child's whole life: serve the file on a loopback port, tell the parent which, until killed.
[[noreturn]] void Serve(const std::filesystem::path& file, int portPipe) {
    SqliteBackendStore store(file);
    BackendOptions options;
    options.log = [](const std::string&) {};
    httplib::Server server;
    RegisterBackendRoutes(server, store, options);
    const int port = server.bind_to_any_port("127.0.0.1");
    const bool told = write(portPipe, &port, sizeof port) == static_cast<ssize_t>(sizeof port);
    if (told && port > 0) {
        server.listen_after_bind();
    }
    _exit(1);
}

TEST(KilledServer, LosesNoAdditionItAnswered) {
    services::TempDirectory folder;
    const std::filesystem::path file = folder.Path() / "backend.db";
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        Serve(file, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    int port = 0;
    const bool heard = read(pipeEnds[0], &port, sizeof port) == static_cast<ssize_t>(sizeof port);
    close(pipeEnds[0]);
    if (!heard || port <= 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        FAIL() << "the server process did not start";
    }

    httplib::Client client("127.0.0.1", port);
    const auto login =
        client.Post("/client/login-custom-id",
                    Json{{"titleId", kGameTitleId}, {"customId", "killtest"}, {"createAccount", true}}.dump(),
                    "application/json");
    ASSERT_TRUE(login && login->status == 200);
    const httplib::Headers headers{{"X-Session-Ticket", Json::parse(login->body)["sessionTicket"]}};

    std::set<std::string> answered;
    std::atomic<int> answeredCount{0};
    std::atomic<bool> streamEnded{false};
    // Bounded: the stream ends by the kill long before it ends by count.
    std::thread stream([&] {
        httplib::Client writer("127.0.0.1", port);
        for (int i = 0; i < 5000; ++i) {
            const std::string id = RandomHex(16);
            const auto result = writer.Post("/client/add-currency", headers,
                                            Json{{"requestId", id}, {"currency", "CN"}, {"amount", 1}}.dump(),
                                            "application/json");
            if (!result || result->status != 200) {
                break;
            }
            answered.insert(id);
            ++answeredCount;
        }
        streamEnded = true;
    });
    while (answeredCount < 60 && !streamEnded) {
        std::this_thread::yield();
    }
    kill(child, SIGKILL);
    stream.join();
    EXPECT_GE(answeredCount, 60) << "the stream stopped before the kill";
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteBackendStore reopened(file);
    const std::string player = Json::parse(login->body)["playerId"];
    const std::int64_t balance = reopened.Balances(player)["CN"];
    EXPECT_GE(balance, static_cast<std::int64_t>(answered.size()));
    // At most the one request the kill caught between its commit and its answer.
    EXPECT_LE(balance, static_cast<std::int64_t>(answered.size()) + 1);
    for (const std::string& id : answered) {
        const auto replay = reopened.AddCurrency(player, id, "CN", 1, -1'000'000, 1'000'000);
        EXPECT_EQ(replay.outcome, AccountStore::Addition::Outcome::Replayed)
            << "an answered addition was lost";
    }
}

}  // namespace
}  // namespace server::backend
