#include "server/backend/PostgresBackendStore.h"

#include <exception>
#include <utility>
#include <vector>

#include "server/backend/BackendSchema.h"

namespace server::backend {

namespace {

// Any number: it only has to be the same in every process that migrates this database.
constexpr const char* kMigrationLock = "7320154";
// A login is one statement, so one round trip and a transaction of its own: it finds the
// player (the CTE `player`), clears sessions that ended a few at a time, skipping those another
// login is clearing so that logins never queue behind each other for it, and keeps the new
// session. $1 the custom id, $2 now, $3 the ticket's digest, $4 the session's end.
// The ORDER BY is what keeps the clean-up on the index of ends: without it, on a table not yet
// analysed, the planner scans every session for the few (usually none) that ended, 6 ms a login
// at 40,000 sessions and growing with them.
constexpr const char* kNewSession =
    ", expired AS (DELETE FROM sessions WHERE ticket_hash IN (SELECT ticket_hash FROM sessions "
    "WHERE expires_at <= $2 ORDER BY expires_at LIMIT 100 FOR UPDATE SKIP LOCKED)), "
    "session AS (INSERT INTO sessions (ticket_hash, player_id, expires_at) SELECT $3, player_id, $4 FROM "
    "player ON CONFLICT (ticket_hash) DO NOTHING) "
    "SELECT player_id FROM player";
const std::string kLogIn =
    std::string("WITH player AS (SELECT player_id FROM players WHERE custom_id = $1)") + kNewSession;
// A first login makes the player under $5. Another process making the same custom id at the same
// moment holds the unique key: this one waits for it, then (DO UPDATE, which changes nothing)
// returns the player the other made, so there is one account and both logins name it.
const std::string kLogInOrCreate =
    std::string(
        "WITH player AS (INSERT INTO players (player_id, custom_id, created_at) VALUES ($5, $1, $2) "
        "ON CONFLICT (custom_id) DO UPDATE SET custom_id = excluded.custom_id RETURNING player_id)") +
    kNewSession;

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

PostgresBackendStore::PostgresBackendStore(const std::string& address, int connections)
    : pool_(address, connections) {
    Migrate();
}

namespace {

// Runs `work`, which has begun a transaction on `connection`; rolls it back when `work` throws.
template <typename Work>
auto RollingBackOnFailure(PostgresConnection& connection, Work&& work) {
    try {
        return work();
    } catch (...) {
        if (connection.Connected()) {
            try {
                connection.Execute("ROLLBACK");
            } catch (const std::exception&) {
                // The server rolls back on its own when the connection goes; the first error
                // is the one to report.
            }
        }
        throw;
    }
}

}  // namespace

template <typename Work>
auto PostgresBackendStore::InTransaction(Work&& work) {
    PostgresConnectionPool::Lease connection = pool_.Acquire();
    // Only BEGIN may run twice: nothing of the transaction has reached the server before it.
    connection->ExecuteRetryingStale("BEGIN");
    return RollingBackOnFailure(*connection, [&] {
        auto result = work(*connection);
        connection->Execute("COMMIT");
        return result;
    });
}

std::optional<AccountStore::Account> PostgresBackendStore::LogIn(const std::string& customId, bool create,
                                                                 const std::string& newPlayerId,
                                                                 const std::string& ticketHash,
                                                                 std::int64_t now, std::int64_t expiresAt) {
    std::vector<std::string> parameters = {customId, Number(now), ticketHash, Number(expiresAt)};
    PostgresConnectionPool::Lease connection = pool_.Acquire();
    // Each statement is safe to send twice, so it is sent again on a connection found dropped: a
    // first attempt that did reach the database made this same player (under this same new id)
    // and this same session (its ticket is new and random, so only that attempt can hold its
    // digest). A known player, the common case, is looked up first: the statement that may create
    // one writes the player's row again even when it is there.
    const PostgresResult known = connection->ExecuteRetryingStale(kLogIn.c_str(), parameters);
    if (known.Rows() > 0) {
        return Account{known.Text(0, 0), false};
    }
    if (!create) {
        return std::nullopt;
    }
    parameters.push_back(newPlayerId);
    const PostgresResult found = connection->ExecuteRetryingStale(kLogInOrCreate.c_str(), parameters);
    if (found.Rows() == 0) {
        return std::nullopt;
    }
    // Player ids are random: the one this login offered comes back only when it made the player.
    const std::string playerId = found.Text(0, 0);
    return Account{playerId, playerId == newPlayerId};
}

std::optional<std::string> PostgresBackendStore::PlayerOfTicket(const std::string& ticketHash,
                                                                std::int64_t now) {
    PostgresConnectionPool::Lease connection = pool_.Acquire();
    const PostgresResult found = connection->ExecuteRetryingStale(
        "SELECT player_id FROM sessions WHERE ticket_hash = $1 AND expires_at > $2",
        {ticketHash, Number(now)});
    if (found.Rows() == 0) {
        return std::nullopt;
    }
    return found.Text(0, 0);
}

std::map<std::string, std::int64_t> PostgresBackendStore::Balances(const std::string& playerId) {
    PostgresConnectionPool::Lease connection = pool_.Acquire();
    const PostgresResult rows = connection->ExecuteRetryingStale(
        "SELECT currency, amount FROM balances WHERE player_id = $1", {playerId});
    std::map<std::string, std::int64_t> balances;
    for (int row = 0; row < rows.Rows(); ++row) {
        balances[rows.Text(row, 0)] = rows.Int64(row, 1);
    }
    return balances;
}

AccountStore::Addition PostgresBackendStore::AddCurrency(const std::string& playerId,
                                                         const std::string& requestId,
                                                         const std::string& currency, std::int64_t amount,
                                                         std::int64_t minBalance, std::int64_t maxBalance) {
    PostgresConnectionPool::Lease connection = pool_.Acquire();
    // Two round trips in all: BEGIN, the lock and the look-up in one, the write and COMMIT in the
    // other. The first may be sent again on a connection found dropped: nothing of it is kept
    // until the second commits.
    // One addition of a player at a time, in every process: the look-up after the lock then sees
    // every addition committed before (each statement takes a new snapshot). NO KEY UPDATE
    // leaves the player's sessions free to be made meanwhile. The look-up finds the first use
    // of this request id, if any, and the balance it would change.
    // A failed trip may leave the transaction open (a lock wait timed out, say), so the rollback
    // covers both; one with no transaction open is only a warning.
    return RollingBackOnFailure(*connection, [&] {
        const std::vector<PostgresResult> begun = connection->ExecuteInOneTripRetryingStale({
            {"BEGIN", {}},
            {"SELECT 1 FROM players WHERE player_id = $1 FOR NO KEY UPDATE", {playerId}},
            {"SELECT r.currency, r.amount, r.balance, b.amount FROM (SELECT 1) AS one "
             "LEFT JOIN currency_requests r ON r.player_id = $1 AND r.request_id = $2 "
             "LEFT JOIN balances b ON b.player_id = $1 AND b.currency = $3",
             {playerId, requestId, currency}},
        });
        const PostgresResult& found = begun[2];
        if (!found.IsNull(0, 0)) {
            connection->Execute("COMMIT");
            return Addition{Addition::Outcome::Replayed, found.Text(0, 0), found.Int64(0, 1),
                            found.Int64(0, 2)};
        }
        const Addition addition = Addition::Of(currency, amount, found.Int64(0, 3), minBalance, maxBalance);
        if (addition.outcome == Addition::Outcome::OutOfBounds) {
            connection->Execute("COMMIT");
            return addition;
        }
        connection->ExecuteInOneTrip({
            {"WITH balance AS (INSERT INTO balances (player_id, currency, amount) VALUES ($1, $3, $5) "
             "ON CONFLICT (player_id, currency) DO UPDATE SET amount = excluded.amount) "
             "INSERT INTO currency_requests (player_id, request_id, currency, amount, balance, applied_at) "
             "VALUES ($1, $2, $3, $4, $5, EXTRACT(EPOCH FROM now())::BIGINT)",
             {playerId, requestId, currency, Number(amount), Number(addition.balance)}},
            {"COMMIT", {}},
        });
        return addition;
    });
}

void PostgresBackendStore::AddPrizeRequest(const Request& request) {
    InTransaction([&](PostgresConnection& connection) {
        connection.Execute(
            "INSERT INTO prize_requests (request_id, received_at, phone, gift, game) VALUES ($1, $2, $3, $4, "
            "$5)",
            {request.id, Number(request.receivedAt), request.phone, request.gift, request.game});
        return true;
    });
}

int PostgresBackendStore::ForgetPhonesBefore(std::int64_t cutoff) {
    return InTransaction([&](PostgresConnection& connection) {
        return connection
            .Execute("UPDATE prize_requests SET phone = NULL WHERE received_at < $1 AND phone IS NOT NULL",
                     {Number(cutoff)})
            .Changed();
    });
}

int PostgresBackendStore::SchemaVersion() {
    PostgresConnectionPool::Lease connection = pool_.Acquire();
    return static_cast<int>(
        connection->ExecuteRetryingStale("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")
            .Int64(0, 0));
}

void PostgresBackendStore::Migrate() {
    for (const Migration& migration : BackendMigrations()) {
        InTransaction([&](PostgresConnection& connection) {
            // Held to the end of the transaction: a second process starting now waits, then finds
            // the version recorded. PostgreSQL's DDL is transactional, so a failed migration
            // leaves no half-made table behind.
            connection.Execute("SELECT pg_advisory_xact_lock($1)", {kMigrationLock});
            connection.Execute(kMigrationsTable);
            if (connection
                    .Execute("SELECT 1 FROM schema_migrations WHERE version = $1",
                             {Number(migration.version)})
                    .Rows() > 0) {
                return false;
            }
            for (const char* statement : migration.statements) {
                connection.Execute(statement);
            }
            connection.Execute(
                "INSERT INTO schema_migrations (version, applied_at) VALUES ($1, EXTRACT(EPOCH FROM "
                "now())::BIGINT)",
                {Number(migration.version)});
            return true;
        });
    }
}

}  // namespace server::backend
