/*
 * Chooses the database engine by a case-sensitive prefix test and returns the opened store to the
 * caller, who owns it; the connection count has no effect on a SQLite store.
 */
#include "server/backend/OpenBackendStore.h"

#include "server/backend/PostgresBackendStore.h"
#include "server/backend/SqliteBackendStore.h"

namespace server::backend {

bool IsPostgresAddress(const std::string& database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::unique_ptr<BackendStore> OpenBackendStore(const std::string& database, int connections) {
    if (IsPostgresAddress(database)) {
        return std::make_unique<PostgresBackendStore>(database, connections);
    }
    return std::make_unique<SqliteBackendStore>(database);
}

}  // namespace server::backend
