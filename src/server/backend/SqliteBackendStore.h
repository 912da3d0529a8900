#pragma once
// The backend's accounts and prize requests in one SQLite database file of their own.
//
// The file runs in WAL mode with synchronous=FULL: a call returns only after its commit is on
// disk, so an answer the server sent is never lost to a killed process or a power cut. The
// server's many request threads write on one connection, whose BEGIN IMMEDIATE transactions
// each carry the writes that arrived during the commit before (SqliteGroupCommit), so one wait
// for the disk serves them all; other processes on the same file wait for the write lock (busy
// timeout) rather than fail. Reads go through a second connection, which sees only what is
// committed (SqliteReadConnections, several side by side). Values reach SQL only as bound parameters.
//
// Unlike the game's own database, a file that cannot be opened or migrated is not replaced: the
// constructor throws StoreError and the server does not start on someone else's data.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/backend/BackendStore.h"

struct sqlite3;

namespace server::backend {

class SqliteGroupCommit;
class SqliteReadConnections;

class SqliteBackendStore final : public BackendStore {
public:
    explicit SqliteBackendStore(const std::filesystem::path& file);
    ~SqliteBackendStore() override;
    SqliteBackendStore(const SqliteBackendStore&) = delete;
    SqliteBackendStore& operator=(const SqliteBackendStore&) = delete;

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
    void Execute(const char* sql);
    void Migrate();

    sqlite3* db_ = nullptr;  // every write, through writes_
    std::unique_ptr<SqliteGroupCommit> writes_;
    std::unique_ptr<SqliteReadConnections> readers_;
};

}  // namespace server::backend
