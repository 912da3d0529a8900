#pragma once
// The backend's accounts and prize requests on a PostgreSQL database, for several server
// processes at once (`--database postgresql://…`).
//
// Nothing about an account is kept in the process between calls: every call reads and writes the
// database, so any process behind a load balancer answers any player the same. Each write is one
// transaction on a connection leased from a small pool (a login is a single statement, so one
// round trip; an addition sends its statements in two). Two processes racing to make one player
// meet on the unique custom id (INSERT … ON CONFLICT), so one account is made; the additions of
// one player take the player's row lock, so no two of them read the same balance.
// A connection the server dropped is opened again; a call that still cannot reach the database
// throws StoreUnavailable with nothing changed.
//
// The tables and migrations are the SQLite store's (BackendSchema); two processes starting on a
// fresh database take turns under an advisory lock, so each migration is applied once.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "server/backend/BackendStore.h"
#include "server/backend/PostgresConnectionPool.h"

namespace server::backend {

class PostgresBackendStore final : public BackendStore {
public:
    // Connects to `address` (a libpq connection URI) with up to `connections` connections and
    // brings the schema up to date; throws StoreError when it cannot.
    PostgresBackendStore(const std::string& address, int connections);

    std::optional<Account> LogIn(const std::string& customId, bool create, const std::string& newPlayerId,
                                 const std::string& ticketHash, std::int64_t now,
                                 std::int64_t expiresAt) override;
    std::optional<std::string> PlayerOfTicket(const std::string& ticketHash, std::int64_t now) override;
    std::map<std::string, std::int64_t> Balances(const std::string& playerId) override;
    Addition AddCurrency(const std::string& playerId, const std::string& requestId,
                         const std::string& currency, std::int64_t amount, std::int64_t minBalance,
                         std::int64_t maxBalance) override;

    void AddPrizeRequest(const Request& request) override;
    int ForgetPhonesBefore(std::int64_t cutoff) override;

    int SchemaVersion() override;

private:
    // Runs `work` in one transaction on a leased connection: committed when it returns, rolled
    // back when it throws.
    template <typename Work>
    auto InTransaction(Work&& work);
    void Migrate();

    PostgresConnectionPool pool_;
};

}  // namespace server::backend
