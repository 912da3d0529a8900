// Two server processes on one database of either kind, as behind a load balancer: first logins of
// one device through both at once make one account, a ticket one process made opens the account
// on the other, and an addition retried on the other process counts once.

#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/backend/BackendOptions.h"
#include "server/backend/ForkedBackendServer.h"
#include "server/backend/TestDatabase.h"

namespace server::backend {
namespace {

using Json = nlohmann::json;

// Makes a client per call, so threads share no connection. A failed request is recorded as a test
// failure and gives a null Json; a body that does not parse gives a discarded value instead of
// throwing here.
Json Post(int port, const std::string& path, const std::string& body, const std::string& ticket = "") {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    if (!ticket.empty()) {
        headers.emplace("X-Session-Ticket", ticket);
    }
    const auto result = client.Post(path, headers, body, "application/json");
    EXPECT_TRUE(result && result->status == 200) << path << " on port " << port;
    return result && result->status == 200 ? Json::parse(result->body, nullptr, false) : Json();
}

class ServerProcesses : public ::testing::TestWithParam<StoreKind> {};

TEST_P(ServerProcesses, ServeOneDatabaseAsOneServerWould) {
    const TestDatabase database(GetParam());
    const ForkedBackendServer first(database.Address());
    const ForkedBackendServer second(database.Address());
    ASSERT_GT(first.Port(), 0);
    ASSERT_GT(second.Port(), 0);
    const int ports[] = {first.Port(), second.Port()};

    constexpr int kLogins = 8;
    // Sized before the threads start: each writes only its own element, so no lock is needed, and
    // the vector must not grow meanwhile.
    std::vector<Json> logins(kLogins);
    std::vector<std::thread> clients;
    for (int i = 0; i < kLogins; ++i) {
        // `i` is captured by value because the loop goes on changing it. Even logins go to the
        // first process and odd ones to the second, four each.
        clients.emplace_back([&, i] {
            logins[static_cast<std::size_t>(i)] =
                Post(ports[i % 2], "/client/login-custom-id",
                     Json{{"titleId", kGameTitleId}, {"customId", "device"}, {"createAccount", true}}.dump());
        });
    }
    // The results may be read only after every thread is joined.
    for (std::thread& client : clients) {
        client.join();
    }
    // Equal ids collapse into one entry. An answer lacking its id would add an empty string beside
    // the real one and make the size 2.
    std::set<std::string> players;
    int created = 0;
    for (const Json& login : logins) {
        players.insert(login.value("playerId", ""));
        created += login.value("newlyCreated", false) ? 1 : 0;
    }
    EXPECT_EQ(players.size(), 1u);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(database.Count("players"), 1);

    // Login 0 went to the first process (0 % 2 is 0), so using its ticket on the second tests that
    // sessions are shared.
    const std::string ticket = logins[0].value("sessionTicket", "");
    const std::string add =
        Json{{"requestId", std::string(32, '7')}, {"currency", "CN"}, {"amount", 5}}.dump();
    // Both calls carry the same requestId: the second process must repeat the first one's answer,
    // and the balance must end at 5, not 10.
    const Json answered = Post(first.Port(), "/client/add-currency", add, ticket);
    EXPECT_EQ(Post(second.Port(), "/client/add-currency", add, ticket), answered);
    EXPECT_EQ(Post(second.Port(), "/client/inventory", "{}", ticket),
              Json::parse(R"({"virtualCurrency":{"CN":5}})"));
}

INSTANTIATE_TEST_SUITE_P(BothStores, ServerProcesses, ::testing::ValuesIn(kBothStores), StoreKindName);

}  // namespace
}  // namespace server::backend
