#pragma once
// The backend's accounts and prize requests in one SQLite database file of their own.
//
// The file runs in WAL mode with synchronous=FULL: a call returns only after its commit is on
// disk, so an answer the server sent is never lost to a killed process or a power cut. Calls from
// the server's many request threads take turns on one connection; each write is one
// BEGIN IMMEDIATE transaction, and other processes on the same file wait for it (busy timeout)
// rather than fail. Values reach SQL only as bound parameters.
//
// Unlike the game's own database, a file that cannot be opened or migrated is not replaced: the
// constructor throws StoreError and the server does not start on someone else's data.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/backend/BackendStore.h"

struct sqlite3;

namespace server::backend {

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

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace server::backend
