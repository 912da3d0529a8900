#pragma once
// Writes from many request threads on one SQLite connection, committed together.
//
// With synchronous=FULL a commit waits for the disk, milliseconds on most machines; one commit
// per write would queue every writer behind every other's wait and cap the store at a few hundred
// writes a second. Instead, the writes that arrive while a commit is on its way to disk run in
// the next transaction, each in a savepoint of its own, and the last of them commits them all at
// once. Each write still happens whole or not at all: one that throws is rolled back alone, and a
// commit that fails fails (and undoes) every write in it. Run() returns only once its write is on
// disk, so an answer built from it can be sent.
//
// The writes of one transaction see each other in the order they ran, as if each had committed:
// reads that must see only what is on disk go through another connection.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

struct sqlite3;

namespace server::backend {

class SqliteGroupCommit {
public:
    explicit SqliteGroupCommit(sqlite3* db) : db_(db) {}
    SqliteGroupCommit(const SqliteGroupCommit&) = delete;
    SqliteGroupCommit& operator=(const SqliteGroupCommit&) = delete;

    // Runs `write` inside the open transaction (starting one when none is) and returns once that
    // transaction is committed. Throws what `write` threw, or StoreError when the transaction
    // could not be started or committed; either way nothing of `write` is kept.
    void Run(const std::function<void()>& write);

private:
    struct Transaction {
        bool done = false;
        std::string failure;  // why its commit failed; empty when it is on disk
    };

    void Commit(std::unique_lock<std::mutex>& lock, Transaction& transaction);

    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::shared_ptr<Transaction> open_;  // the transaction writes join, while it is open
    bool committing_ = false;            // the connection is busy with a commit
    int waiting_ = 0;                    // writes waiting for that commit to end
};

}  // namespace server::backend
