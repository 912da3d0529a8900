#pragma once
// The all-or-nothing change of several values on the game's one database (both stores live in
// it): one SQLite savepoint, so a change killed half-way leaves no trace after the next open.

#include "platform/StoreTransaction.h"

namespace services {

class SqliteDatabase;

class SqliteStoreTransaction final : public platform::StoreTransaction {
public:
    // `database` must outlive this object; the stores written to must be on it.
    explicit SqliteStoreTransaction(SqliteDatabase& database) : database_(database) {}

    bool WriteTogether(const std::function<void()>& writes) override;

private:
    bool Execute(const char* sql);
    void RollBack();

    SqliteDatabase& database_;
    bool inChange_ = false;
};

}  // namespace services
