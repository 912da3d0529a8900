#pragma once
// Writes from many request threads on one SQLite connection, committed together.
//
// With synchronous=FULL a commit waits for the disk, milliseconds on most machines; one commit
// per write would queue every writer behind every other's wait and cap the store at a few hundred
// writes a second. Instead one thread of its own runs the writes: all those that arrived while
// it was committing go into the next transaction, each in a savepoint of its own, and one commit
// makes them durable together. The writes run back to back on that thread, never handing the
// connection from one request thread to another. Each write still happens whole or not at all: one
// that throws is rolled back alone, and a commit that fails fails (and undoes) every write in it.
// Run() returns only once its write is on disk, so an answer built from it can be sent.
//
// The writes of one transaction see each other in the order they ran, as if each had committed:
// reads that must see only what is on disk go through another connection.

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

namespace server::backend {

class SqliteGroupCommit {
public:
    explicit SqliteGroupCommit(sqlite3* db);
    // Finishes the writes already given, then stops the thread.
    ~SqliteGroupCommit();
    SqliteGroupCommit(const SqliteGroupCommit&) = delete;
    SqliteGroupCommit& operator=(const SqliteGroupCommit&) = delete;

    // Runs `write` on the connection in the next transaction and returns once that transaction is
    // committed. Throws what `write` threw, or StoreError when the transaction could not be
    // started or committed; either way nothing of `write` is kept.
    void Run(const std::function<void()>& write);

private:
    struct Job {
        const std::function<void()>* write = nullptr;
        std::exception_ptr failure;
        bool done = false;
    };

    void Serve();
    // One transaction for all of `jobs`; a failure to begin or commit is every job's failure.
    void RunTogether(const std::vector<std::shared_ptr<Job>>& jobs);

    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::condition_variable finished_;
    std::vector<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace server::backend
