#include "services/SqliteStoreTransaction.h"

#include <string>

#include <sqlite3.h>

#include "engine/Log.h"
#include "services/SqliteDatabase.h"

namespace services {

namespace {

constexpr const char* kLogSource = "StoreTransaction";

}  // namespace

bool SqliteStoreTransaction::WriteTogether(const std::function<void()>& writes) {
    if (inChange_) {
        engine::Log::Error(kLogSource, "a change was started inside another one; it is not made");
        return false;
    }
    // A savepoint inside the frame's open batch, or a transaction of its own outside one: either
    // way the change is kept whole or not at all.
    database_.BeforeWrite();
    if (!Execute("SAVEPOINT change")) {
        return false;
    }
    inChange_ = true;
    const long long failedBefore = database_.FailedWrites();
    try {
        writes();
    } catch (...) {
        RollBack();
        throw;
    }
    if (database_.FailedWrites() != failedBefore) {
        engine::Log::Error(kLogSource, "a write of the change failed; none of it is kept");
        RollBack();
        return false;
    }
    if (!Execute("RELEASE change")) {
        RollBack();
        return false;
    }
    inChange_ = false;
    return true;
}

bool SqliteStoreTransaction::Execute(const char* sql) {
    if (sqlite3_exec(database_.Handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        engine::Log::Error(kLogSource, std::string(sql) + ": " + sqlite3_errmsg(database_.Handle()));
        return false;
    }
    return true;
}

void SqliteStoreTransaction::RollBack() {
    inChange_ = false;
    // Some errors (a full disk, an I/O error) already ended the transaction inside SQLite.
    if (sqlite3_get_autocommit(database_.Handle()) == 0) {
        Execute("ROLLBACK TO change");
        Execute("RELEASE change");
    }
}

}  // namespace services
