#pragma once
// A fresh, empty database of either kind for one test: a SQLite file in a temporary folder, or a
// database of its own on the binary's PostgreSQL cluster (dropped at the end). Open() gives a
// store on it as a server process would open it, so two calls are two processes' stores; Column
// looks straight into it, to see what a request left behind.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "server/backend/BackendStore.h"
#include "services/TempDirectory.h"

namespace server::backend {

enum class StoreKind { Sqlite, Postgres };

// Both kinds, for INSTANTIATE_TEST_SUITE_P (`::testing::ValuesIn(kBothStores)`), and the
// test-name suffix of each.
inline constexpr StoreKind kBothStores[] = {StoreKind::Sqlite, StoreKind::Postgres};
std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info);

class TestDatabase {
public:
    // Throws std::runtime_error, which fails the test, when the PostgreSQL cluster is not running.
    explicit TestDatabase(StoreKind kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    StoreKind Kind() const { return kind_; }
    // What `--database` would name it.
    const std::string& Address() const { return address_; }
    std::unique_ptr<BackendStore> Open(int connections = 4) const;

    // The first column of the first row of a query (empty when none or NULL); rows of `table`.
    std::string Column(const std::string& sql) const;
    int Count(const std::string& table) const;

private:
    StoreKind kind_;
    services::TempDirectory folder_;
    std::string postgresName_;
    std::string address_;
};

}  // namespace server::backend
