/*
 * Gives a test its own database and reads it back without going through a store. The constructor
 * settles `address_`, which Open() and Column() then use: for SQLite just a file path, for
 * PostgreSQL a database created on the running cluster, which the destructor drops again.
 */
#include "server/backend/TestDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>

#include "server/backend/OpenBackendStore.h"
#include "server/backend/PostgresCluster.h"
#include "server/backend/PostgresConnection.h"

namespace server::backend {

namespace {

// The cluster's maintenance database, where databases are made and dropped.
PostgresConnection Maintenance() {
    return PostgresConnection(ThePostgresCluster().Address("postgres"));
}

std::string SqliteColumn(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value;
    // Read-only and without the create flag, so a missing file leaves the value empty instead of
    // being made.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // Must follow the copy into `value`, as it frees the column's text, and precede the close,
        // which SQLite refuses while a statement is open.
        sqlite3_finalize(statement);
    }
    EXPECT_NE(db, nullptr);
    // SQLite usually hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return value;
}

}  // namespace

std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

TestDatabase::TestDatabase(StoreKind kind) : kind_(kind) {
    if (kind_ == StoreKind::Sqlite) {
        address_ = (folder_.Path() / "backend.db").string();
        // `postgresName_` stays empty, which tells the destructor that there is nothing to drop.
        return;
    }
    if (!ThePostgresCluster().Problem().empty()) {
        throw std::runtime_error("no PostgreSQL to test on: " + ThePostgresCluster().Problem());
    }
    // Keeps names apart within the process: process 4321 makes test_4321_0, then test_4321_1.
    static std::atomic<int> made{0};
    // Names made here alone, so quoting them into the statement is safe.
    postgresName_ = "test_" + std::to_string(getpid()) + "_" + std::to_string(made++);
    Maintenance().Execute(("CREATE DATABASE \"" + postgresName_ + "\"").c_str());
    address_ = ThePostgresCluster().Address(postgresName_);
}

TestDatabase::~TestDatabase() {
    if (postgresName_.empty()) {
        return;
    }
    try {
        // FORCE ends connections still open to the database, which would otherwise block the drop;
        // IF EXISTS allows for a test that dropped it itself.
        Maintenance().Execute(("DROP DATABASE IF EXISTS \"" + postgresName_ + "\" WITH (FORCE)").c_str());
    } catch (const StoreError& error) {
        // Reported rather than rethrown: an exception leaving a destructor would end the whole
        // test binary.
        ADD_FAILURE() << "cannot drop " << postgresName_ << ": " << error.what();
    }
}

std::unique_ptr<BackendStore> TestDatabase::Open(int connections) const {
    return OpenBackendStore(address_, connections);
}

std::string TestDatabase::Column(const std::string& sql) const {
    if (kind_ == StoreKind::Sqlite) {
        return SqliteColumn(address_, sql);
    }
    PostgresConnection connection(address_);
    const PostgresResult result = connection.Execute(sql.c_str());
    return result.Rows() > 0 ? result.Text(0, 0) : std::string();
}

int TestDatabase::Count(const std::string& table) const {
    // `table` is pasted after FROM, so it may carry a WHERE clause. An empty answer, as from a
    // failed SQLite query, makes stoi throw.
    return std::stoi(Column("SELECT COUNT(*) FROM " + table));
}

}  // namespace server::backend
