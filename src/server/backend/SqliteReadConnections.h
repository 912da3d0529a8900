#pragma once
// Several connections that read one SQLite file, shared by the server's request threads, so that
// reads run side by side (WAL lets readers share the file with its writer) instead of taking
// turns on one connection. A read sees what was committed when its statement started, never a
// write still waiting for its commit.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3;

namespace server::backend {

class SqliteReadConnections {
public:
    // `count` connections, each made by `open` (which throws when it cannot).
    SqliteReadConnections(const std::function<sqlite3*()>& open, std::size_t count);
    ~SqliteReadConnections();
    SqliteReadConnections(const SqliteReadConnections&) = delete;
    SqliteReadConnections& operator=(const SqliteReadConnections&) = delete;

    // One connection for the caller alone while the lease lives; statements on it must end first.
    class Lease {
    public:
        sqlite3* db() const { return db_; }

    private:
        friend class SqliteReadConnections;
        Lease(std::unique_lock<std::mutex> lock, sqlite3* db) : lock_(std::move(lock)), db_(db) {}
        std::unique_lock<std::mutex> lock_;
        sqlite3* db_;
    };

    // A free connection, or when all are in use, the next one in turn once it is free.
    Lease Borrow();

private:
    struct Connection {
        std::mutex mutex;
        sqlite3* db = nullptr;
    };

    std::vector<std::unique_ptr<Connection>> connections_;
    std::atomic<std::size_t> next_{0};
};

}  // namespace server::backend
