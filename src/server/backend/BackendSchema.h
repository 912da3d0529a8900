#pragma once
// The backend's tables, as numbered migrations in SQL that SQLite and PostgreSQL both take
// (TEXT, BIGINT, composite keys, no auto-increment: ids are made by the server). A store applies
// each migration whose version its `schema_migrations` table lacks, in order, each in one
// transaction with its version row, so a store opened by a newer server moves forward once.

#include <vector>

namespace server::backend {

struct Migration {
    int version;
    std::vector<const char*> statements;
};

// The table of applied versions, made before the first migration.
inline constexpr const char* kMigrationsTable =
    "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)";

const std::vector<Migration>& BackendMigrations();

}  // namespace server::backend
