/*
 * Run() queues a job and sleeps; Serve(), on the object's own thread, takes the whole queue, has
 * RunTogether() execute it with the mutex released, then marks the jobs done and wakes their
 * callers. The mutex guards the queue, the stop flag and each job's done flag. A write must not
 * call Run() itself: the one thread that could serve it would be waiting.
 */
#include "server/backend/SqliteGroupCommit.h"

#include <sqlite3.h>

#include "server/backend/AccountStore.h"

namespace server::backend {

namespace {

void Execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw StoreError(std::string(sql) + " failed: " + sqlite3_errmsg(db));
    }
}

}  // namespace

// thread_ is declared last, so the mutex, the conditions and the queue exist before Serve() uses
// them.
SqliteGroupCommit::SqliteGroupCommit(sqlite3* db) : db_(db), thread_([this] { Serve(); }) {}

SqliteGroupCommit::~SqliteGroupCommit() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    arrived_.notify_one();
    thread_.join();
}

void SqliteGroupCommit::Run(const std::function<void()>& write) {
    const auto job = std::make_shared<Job>();
    // A pointer to the caller's function is enough, since the wait below ends only after the write
    // has run.
    job->write = &write;
    std::unique_lock lock(mutex_);
    queue_.push_back(job);
    arrived_.notify_one();
    finished_.wait(lock, [&job] { return job->done; });
    if (job->failure) {
        std::rethrow_exception(job->failure);
    }
}

void SqliteGroupCommit::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        arrived_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return;  // stopping, with nothing left to write
        }
        const std::vector<std::shared_ptr<Job>> jobs = std::move(queue_);
        // A moved-from vector has no promised content, so it is emptied explicitly.
        queue_.clear();
        lock.unlock();
        RunTogether(jobs);
        lock.lock();
        for (const auto& job : jobs) {
            job->done = true;
        }
        finished_.notify_all();
    }
}

void SqliteGroupCommit::RunTogether(const std::vector<std::shared_ptr<Job>>& jobs) {
    try {
        Execute(db_, "BEGIN IMMEDIATE");
    } catch (...) {
        for (const auto& job : jobs) {
            job->failure = std::current_exception();
        }
        return;
    }
    for (const auto& job : jobs) {
        try {
            Execute(db_, "SAVEPOINT one_write");
        } catch (...) {
            job->failure = std::current_exception();
            continue;
        }
        try {
            (*job->write)();
            Execute(db_, "RELEASE one_write");
        } catch (...) {
            job->failure = std::current_exception();
            // ROLLBACK TO undoes the write but leaves the savepoint open; without the RELEASE the
            // next job's savepoint would nest inside it.
            sqlite3_exec(db_, "ROLLBACK TO one_write", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE one_write", nullptr, nullptr, nullptr);
        }
    }
    try {
        Execute(db_, "COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        for (const auto& job : jobs) {
            job->failure = std::current_exception();
        }
    }
}

}  // namespace server::backend
