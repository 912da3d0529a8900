// The store's file: reopened it keeps what it held and migrates no version twice; a file that is
// not its database stops the server rather than being replaced.

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/backend/BackendSchema.h"
#include "server/backend/SqliteBackendStore.h"
#include "services/TempDirectory.h"

namespace server::backend {
namespace {

TEST(SqliteBackendStore, ReopenedItKeepsItsAccountsAtTheLatestSchemaVersion) {
    services::TempDirectory folder;
    const auto file = folder.Path() / "backend.db";
    {
        SqliteBackendStore store(file);
        ASSERT_TRUE(store.LogIn("device", true, "P1", "hash1", 100, 200));
        store.AddCurrency("P1", "r1", "CN", 7, -100, 100);
    }
    SqliteBackendStore store(file);
    EXPECT_EQ(store.SchemaVersion(), BackendMigrations().back().version);
    const auto again = store.LogIn("device", true, "P2", "hash2", 150, 250);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->playerId, "P1");
    EXPECT_FALSE(again->newlyCreated);
    EXPECT_EQ(store.Balances("P1").at("CN"), 7);
    // The first session ended at 200: the login at 150 kept it, a look at 200 finds it gone.
    EXPECT_EQ(store.PlayerOfTicket("hash1", 199), "P1");
    EXPECT_FALSE(store.PlayerOfTicket("hash1", 200));
}

TEST(SqliteBackendStore, AFileThatIsNotItsDatabaseIsRefusedAndLeftAsItWas) {
    services::TempDirectory folder;
    const auto file = folder.Path() / "backend.db";
    std::ofstream(file) << "someone else's data, not a database";
    EXPECT_THROW(SqliteBackendStore store(file), StoreError);
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "someone else's data, not a database");
}

// Two servers on one file, as two processes would be: their additions interleave and none is lost.
TEST(SqliteBackendStore, TwoConnectionsAddingAtOnceLoseNoAddition) {
    services::TempDirectory folder;
    const auto file = folder.Path() / "backend.db";
    SqliteBackendStore first(file);
    SqliteBackendStore second(file);
    ASSERT_TRUE(first.LogIn("device", true, "P1", "hash", 100, 200));
    constexpr int kEach = 100;
    std::vector<std::thread> writers;
    for (SqliteBackendStore* store : {&first, &second}) {
        writers.emplace_back([store, tag = std::to_string(writers.size())] {
            for (int i = 0; i < kEach; ++i) {
                store->AddCurrency("P1", tag + "-" + std::to_string(i), "CN", 1, -1000, 1000);
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(first.Balances("P1").at("CN"), 2 * kEach);
}

}  // namespace
}  // namespace server::backend
