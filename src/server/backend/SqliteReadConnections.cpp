/*
 * Opens a fixed set of connections and lends each to one caller at a time: Borrow() locks a
 * connection's mutex and moves that lock into the lease, whose end frees it.
 */
#include "server/backend/SqliteReadConnections.h"

#include <sqlite3.h>

namespace server::backend {

SqliteReadConnections::SqliteReadConnections(const std::function<sqlite3*()>& open, std::size_t count) {
    try {
        for (std::size_t i = 0; i < count; ++i) {
            connections_.push_back(std::make_unique<Connection>());
            connections_.back()->db = open();
        }
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connections are closed
        // here; the entry whose open() threw holds null, which sqlite3_close ignores.
        for (const auto& connection : connections_) {
            sqlite3_close(connection->db);
        }
        throw;
    }
}

SqliteReadConnections::~SqliteReadConnections() {
    for (const auto& connection : connections_) {
        sqlite3_close(connection->db);
    }
}

SqliteReadConnections::Lease SqliteReadConnections::Borrow() {
    // With 3 connections and a ticket of 7 the tries go 1, 2, 0, then the wait is on 1. The modulo
    // needs at least one connection.
    const std::size_t first = next_.fetch_add(1, std::memory_order_relaxed);
    for (std::size_t i = 0; i < connections_.size(); ++i) {
        Connection& connection = *connections_[(first + i) % connections_.size()];
        std::unique_lock lock(connection.mutex, std::try_to_lock);
        if (lock.owns_lock()) {
            return Lease(std::move(lock), connection.db);
        }
    }
    Connection& connection = *connections_[first % connections_.size()];
    return Lease(std::unique_lock(connection.mutex), connection.db);
}

}  // namespace server::backend
