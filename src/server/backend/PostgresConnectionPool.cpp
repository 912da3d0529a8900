/*
 * Shares PostgreSQL connections between threads under one mutex: Acquire reuses an idle one, opens
 * one while fewer than size_ exist, or waits until a Lease's destructor calls GiveBack.
 */
#include "server/backend/PostgresConnectionPool.h"

#include <algorithm>
#include <utility>

#include "server/backend/AccountStore.h"

namespace server::backend {

// At least 1: with a size of 0 Acquire would wait forever.
PostgresConnectionPool::PostgresConnectionPool(std::string address, int size)
    : address_(std::move(address)), size_(std::max(size, 1)) {}

PostgresConnectionPool::Lease PostgresConnectionPool::Acquire() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
        std::unique_ptr<PostgresConnection> connection = std::move(idle_.back());
        idle_.pop_back();
        lock.unlock();
        // Made after the unlock: on the throw below, its destructor calls GiveBack, which takes
        // mutex_ and puts the lost connection back, still counted in open_.
        Lease lease(*this, std::move(connection));
        if (!lease->CheckConnected() && !lease->Reconnect()) {
            throw StoreUnavailable("the database connection was lost and cannot be opened again: " +
                                   lease->Error());
        }
        return lease;
    }
    // Counted before connecting, so that threads arriving meanwhile cannot exceed size_; the catch
    // takes it back and wakes a waiter.
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<PostgresConnection>(address_));
    } catch (...) {
        lock.lock();
        --open_;
        returned_.notify_one();
        throw;
    }
}

void PostgresConnectionPool::GiveBack(std::unique_ptr<PostgresConnection> connection) {
    {
        const std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    returned_.notify_one();
}

}  // namespace server::backend
