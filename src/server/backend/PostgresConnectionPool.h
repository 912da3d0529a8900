#pragma once
// A few PostgreSQL connections shared by the server's request threads: a call leases one for its
// transaction and gives it back. Connections are opened when first needed, up to the pool's size
// (one per request thread is enough: a call never holds two), and a lease waits while all are out.
//
// A connection the server dropped stays in the pool and is opened again by its next lease; when
// that fails the lease throws StoreUnavailable and the request is answered 503, not crashed on.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/backend/PostgresConnection.h"

namespace server::backend {

class PostgresConnectionPool {
public:
    class Lease {
    public:
        Lease(PostgresConnectionPool& pool, std::unique_ptr<PostgresConnection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept : pool_(other.pool_), connection_(std::move(other.connection_)) {}
        ~Lease() {
            if (connection_) {
                pool_.GiveBack(std::move(connection_));
            }
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;

        PostgresConnection& operator*() const { return *connection_; }
        PostgresConnection* operator->() const { return connection_.get(); }

    private:
        PostgresConnectionPool& pool_;
        std::unique_ptr<PostgresConnection> connection_;
    };

    PostgresConnectionPool(std::string address, int size);

    // A connection of the pool, connected; throws StoreUnavailable when none can be.
    Lease Acquire();

private:
    void GiveBack(std::unique_ptr<PostgresConnection> connection);

    const std::string address_;
    const int size_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<PostgresConnection>> idle_;
    int open_ = 0;  // connections made, idle or leased
};

}  // namespace server::backend
