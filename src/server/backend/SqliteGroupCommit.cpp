#include "server/backend/SqliteGroupCommit.h"

#include <sqlite3.h>

#include <exception>

#include "server/backend/AccountStore.h"

namespace server::backend {

namespace {

void Execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw StoreError(std::string(sql) + " failed: " + sqlite3_errmsg(db));
    }
}

}  // namespace

void SqliteGroupCommit::Run(const std::function<void()>& write) {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.wait(lock, [this] { return !committing_; });
    --waiting_;
    if (!open_) {
        Execute(db_, "BEGIN IMMEDIATE");
        open_ = std::make_shared<Transaction>();
    }
    const std::shared_ptr<Transaction> transaction = open_;
    std::exception_ptr failed;
    try {
        Execute(db_, "SAVEPOINT one_write");
        try {
            write();
            Execute(db_, "RELEASE one_write");
        } catch (...) {
            failed = std::current_exception();
            sqlite3_exec(db_, "ROLLBACK TO one_write", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE one_write", nullptr, nullptr, nullptr);
        }
    } catch (...) {
        failed = std::current_exception();
    }
    if (waiting_ > 0) {
        // A write waiting for its turn joins this transaction: the last one in commits it.
        changed_.wait(lock, [&transaction] { return transaction->done; });
    } else {
        Commit(lock, *transaction);
    }
    if (failed) {
        std::rethrow_exception(failed);
    }
    if (!transaction->failure.empty()) {
        throw StoreError(transaction->failure);
    }
}

void SqliteGroupCommit::Commit(std::unique_lock<std::mutex>& lock, Transaction& transaction) {
    // The disk's wait happens unlocked, so that the writes arriving meanwhile line up for the next
    // transaction; none of them touches the connection until the commit is over.
    committing_ = true;
    open_.reset();
    lock.unlock();
    std::string failure;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        failure = std::string("COMMIT failed: ") + sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    lock.lock();
    transaction.failure = failure;
    transaction.done = true;
    committing_ = false;
    changed_.notify_all();
}

}  // namespace server::backend
