// A server process killed outright in the middle of a stream of additions, on either store: every
// addition it answered is in the database afterwards, and the balance is the sum of the additions
// kept.

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/backend/BackendOptions.h"
#include "server/backend/ForkedBackendServer.h"
#include "server/backend/SecretTokens.h"
#include "server/backend/TestDatabase.h"

namespace server::backend {
namespace {

using Json = nlohmann::json;

class KilledServer : public ::testing::TestWithParam<StoreKind> {};

TEST_P(KilledServer, LosesNoAdditionItAnswered) {
    const TestDatabase database(GetParam());
    ForkedBackendServer server(database.Address());
    const int port = server.Port();
    ASSERT_GT(port, 0) << "the server process did not start";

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
    const bool killed = server.Kill();
    stream.join();
    EXPECT_GE(answeredCount, 60) << "the stream stopped before the kill";
    ASSERT_TRUE(killed);

    const std::unique_ptr<BackendStore> reopened = database.Open();
    const std::string player = Json::parse(login->body)["playerId"];
    const std::int64_t balance = reopened->Balances(player)["CN"];
    EXPECT_GE(balance, static_cast<std::int64_t>(answered.size()));
    // At most the one request the kill caught between its commit and its answer.
    EXPECT_LE(balance, static_cast<std::int64_t>(answered.size()) + 1);
    for (const std::string& id : answered) {
        const auto replay = reopened->AddCurrency(player, id, "CN", 1, -1'000'000, 1'000'000);
        EXPECT_EQ(replay.outcome, AccountStore::Addition::Outcome::Replayed)
            << "an answered addition was lost";
    }
}

INSTANTIATE_TEST_SUITE_P(BothStores, KilledServer, ::testing::ValuesIn(kBothStores), StoreKindName);

}  // namespace
}  // namespace server::backend
