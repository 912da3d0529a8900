// What only the PostgreSQL store meets: a database server that drops its connections or goes
// away under a running server, and a connection address that holds a password.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/backend/AccountStore.h"
#include "server/backend/BackendOptions.h"
#include "server/backend/BackendTestServer.h"
#include "server/backend/PostgresCluster.h"
#include "server/backend/PostgresConnection.h"

namespace server::backend {
namespace {

using Json = nlohmann::json;

TEST(PostgresStore, ADroppedConnectionIsOpenedAgainAndAMissingDatabaseIsA503) {
    BackendTestServer server(StoreKind::Postgres);
    const std::string ticket = server.LogIn("device");
    const std::string add =
        Json{{"requestId", std::string(32, 'a')}, {"currency", "CN"}, {"amount", 3}}.dump();

    // As a restart of the database server would: every connection of the pool goes at once.
    server.Column(
        "SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity "
        "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    // A login is safe to send again on a fresh connection, and so is every transaction's BEGIN.
    const std::string again = server.LogIn("device");
    EXPECT_EQ(server.Post("/client/inventory", "{}", again)->status, 200);
    EXPECT_EQ(server.Post("/client/add-currency", add, ticket)->status, 200);
    EXPECT_EQ(server.Count("currency_requests"), 1);
    EXPECT_EQ(server.Count("sessions"), 2);

    const std::string name = server.Column("SELECT current_database()");
    PostgresConnection(ThePostgresCluster().Address("postgres"))
        .Execute(("DROP DATABASE \"" + name + "\" WITH (FORCE)").c_str());
    const std::string login =
        Json{{"titleId", kGameTitleId}, {"customId", "device"}, {"createAccount", true}}.dump();
    for (const auto& [path, body] :
         {std::pair{"/client/inventory", std::string("{}")}, std::pair{"/client/add-currency", add},
          std::pair{"/client/login-custom-id", login}}) {
        const auto result = server.Post(path, body, ticket);
        ASSERT_TRUE(result) << path << ": the server must answer, not fall over";
        EXPECT_EQ(result->status, 503) << path;
        EXPECT_EQ(result->get_header_value("Retry-After"), "1") << path;
    }
    const auto prize = server.Get("/spinner/Spin.php?phone=%2209120000000%22&gift=%22g%22&game=%22Zelbar%22");
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->status, 503);
}

TEST(PostgresStore, StatementsSentInOneTripStopAtTheFirstFailureAndTheConnectionGoesOn) {
    PostgresConnection connection(ThePostgresCluster().Address("postgres"));
    // The failure is reported, the statement after it never runs, and the next trip (and a
    // plain statement) find the connection out of the pipeline, with its prepared statements.
    EXPECT_THROW(connection.ExecuteInOneTrip({{"SELECT $1::int", {"1"}},
                                              {"SELECT $1::int", {"not a number"}},
                                              {"SELECT pg_advisory_lock(42)", {}}}),
                 StoreError);
    const std::vector<PostgresResult> results =
        connection.ExecuteInOneTrip({{"SELECT $1::int", {"2"}}, {"SELECT 3", {}}});
    ASSERT_EQ(results.size(), 2U);
    EXPECT_EQ(results[0].Text(0, 0), "2");
    EXPECT_EQ(results[1].Text(0, 0), "3");
    EXPECT_EQ(connection.Execute("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory'").Text(0, 0),
              "0");
}

TEST(PostgresStore, NoMessageAboutAnAddressQuotesItsPassword) {
    const std::vector<std::string> addresses = {
        // No server there.
        "postgresql://bob:Sup3rSecretPw@/zelbar?host=/nonexistent-socket-folder",
        // The server refuses the database.
        ThePostgresCluster().Address("no_such_database") + "&password=Sup3rSecretPw",
        // libpq's own complaints about these would quote the password.
        "postgresql://bob:%zzSup3rSecretPw@/zelbar",
        "postgresql://bob:Sup3rSecretPw@/zelbar?port=notaport",
    };
    for (const std::string& address : addresses) {
        try {
            PostgresConnection connection(address);
            ADD_FAILURE() << "connected to " << DescribePostgresAddress(address);
        } catch (const StoreError& error) {
            EXPECT_EQ(std::string(error.what()).find("Sup3rSecretPw"), std::string::npos) << error.what();
        }
        EXPECT_EQ(DescribePostgresAddress(address).find("Sup3rSecretPw"), std::string::npos);
    }
    EXPECT_EQ(DescribePostgresAddress("postgresql://bob:pw@db.internal:6432/zelbar"),
              "bob@db.internal:6432/zelbar");
}

}  // namespace
}  // namespace server::backend
