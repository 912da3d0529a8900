// The store on either database: reopened it keeps what it held and migrates no version twice;
// servers sharing one database, as processes behind a balancer do, make one account for one
// custom id and lose no addition; a database that is not the backend's stops the server rather
// than being changed.

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/backend/BackendSchema.h"
#include "server/backend/PostgresConnection.h"
#include "server/backend/TestDatabase.h"

namespace server::backend {
namespace {

class BackendStoreTest : public ::testing::TestWithParam<StoreKind> {};

// A thread's body whose store error fails the test instead of ending the process.
template <typename Body>
auto Reporting(Body body) {
    return [body] {
        try {
            body();
        } catch (const StoreError& error) {
            ADD_FAILURE() << error.what();
        }
    };
}

TEST_P(BackendStoreTest, ReopenedItKeepsItsAccountsAtTheLatestSchemaVersion) {
    const TestDatabase database(GetParam());
    {
        const auto store = database.Open();
        ASSERT_TRUE(store->LogIn("device", true, "P1", "hash1", 100, 200));
        store->AddCurrency("P1", "r1", "CN", 7, -100, 100);
    }
    const auto store = database.Open();
    EXPECT_EQ(store->SchemaVersion(), BackendMigrations().back().version);
    EXPECT_EQ(database.Count("schema_migrations"), static_cast<int>(BackendMigrations().size()));
    const auto again = store->LogIn("device", true, "P2", "hash2", 150, 250);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->playerId, "P1");
    EXPECT_FALSE(again->newlyCreated);
    EXPECT_EQ(store->Balances("P1").at("CN"), 7);
    // The first session ended at 200: the login at 150 kept it, a look at 200 finds it gone.
    EXPECT_EQ(store->PlayerOfTicket("hash1", 199), "P1");
    EXPECT_FALSE(store->PlayerOfTicket("hash1", 200));
    // A login after it ended clears it away.
    ASSERT_TRUE(store->LogIn("device", false, "", "hash3", 300, 400));
    EXPECT_EQ(database.Count("sessions"), 1);
}

TEST_P(BackendStoreTest, ADatabaseThatIsNotTheBackendsIsRefusedAndLeftAsItWas) {
    const TestDatabase database(GetParam());
    if (GetParam() == StoreKind::Sqlite) {
        std::ofstream(database.Address()) << "someone else's data, not a database";
    } else {
        PostgresConnection other(database.Address());
        other.Execute("CREATE TABLE players (name TEXT)");
        other.Execute("INSERT INTO players VALUES ('someone else''s data')");
    }
    EXPECT_THROW(database.Open(), StoreError);
    if (GetParam() == StoreKind::Sqlite) {
        std::ifstream in(database.Address());
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "someone else's data, not a database");
    } else {
        EXPECT_EQ(database.Column("SELECT name FROM players"), "someone else's data");
        EXPECT_EQ(database.Column("SELECT to_regclass('sessions')"), "");
    }
}

TEST_P(BackendStoreTest, ServersStartingTogetherOnAFreshDatabaseMigrateItOnce) {
    const TestDatabase database(GetParam());
    std::vector<std::unique_ptr<BackendStore>> stores(4);
    std::vector<std::thread> starts;
    for (auto& store : stores) {
        starts.emplace_back(Reporting([&database, &store] { store = database.Open(1); }));
    }
    for (std::thread& start : starts) {
        start.join();
    }
    for (const auto& store : stores) {
        ASSERT_TRUE(store);
        EXPECT_EQ(store->SchemaVersion(), BackendMigrations().back().version);
    }
    EXPECT_EQ(database.Count("schema_migrations"), static_cast<int>(BackendMigrations().size()));
}

// Two servers on one database, as two processes would be, each with several request threads.
TEST_P(BackendStoreTest, ServersLoggingInOneNewCustomIdAtOnceMakeOneAccount) {
    const TestDatabase database(GetParam());
    const std::vector<std::shared_ptr<BackendStore>> servers = {database.Open(), database.Open()};
    constexpr int kThreads = 8;
    std::vector<AccountStore::Account> accounts(kThreads);
    std::vector<std::thread> logins;
    for (int i = 0; i < kThreads; ++i) {
        logins.emplace_back(Reporting([&, i] {
            const auto account = servers[static_cast<std::size_t>(i % 2)]->LogIn(
                "device", true, "P" + std::to_string(i), "hash" + std::to_string(i), 100, 200);
            ASSERT_TRUE(account);
            accounts[static_cast<std::size_t>(i)] = *account;
        }));
    }
    for (std::thread& login : logins) {
        login.join();
    }
    std::set<std::string> players;
    int created = 0;
    for (const auto& account : accounts) {
        players.insert(account.playerId);
        created += account.newlyCreated ? 1 : 0;
    }
    EXPECT_EQ(players.size(), 1u);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(database.Count("players"), 1);
    EXPECT_EQ(database.Count("sessions"), kThreads);
}

TEST_P(BackendStoreTest, ServersAddingAtOnceLoseNoAdditionAndApplyARetriedOneOnce) {
    const TestDatabase database(GetParam());
    const std::vector<std::shared_ptr<BackendStore>> servers = {database.Open(), database.Open()};
    ASSERT_TRUE(servers[0]->LogIn("device", true, "P1", "hash", 100, 200));
    constexpr int kEach = 50;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer) {
        writers.emplace_back(Reporting([&servers, writer] {
            for (int i = 0; i < kEach; ++i) {
                // Writers 0 and 1 send the same request ids, as a retry on another server would.
                const std::string id = writer < 2 ? "shared-" + std::to_string(i)
                                                  : std::to_string(writer) + "-" + std::to_string(i);
                servers[static_cast<std::size_t>(writer % 2)]->AddCurrency("P1", id, "CN", 1, -1000, 1000);
            }
        }));
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(servers[1]->Balances("P1").at("CN"), 3 * kEach);
    EXPECT_EQ(database.Count("currency_requests"), 3 * kEach);
}

INSTANTIATE_TEST_SUITE_P(BothStores, BackendStoreTest, ::testing::ValuesIn(kBothStores), StoreKindName);

}  // namespace
}  // namespace server::backend
