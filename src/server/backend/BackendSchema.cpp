/*
 * Defines the database tables as an ordered list of versioned SQL statements. Order matters inside
 * a migration: players is created first because sessions, balances and currency_requests refer to
 * it. The phone column alone allows NULL among the prize request's details, so that a phone can be
 * erased while its row stays.
 */
#include "server/backend/BackendSchema.h"

namespace server::backend {

// Built once, on the first call. Stores skip versions already recorded, so editing an applied
// migration changes nothing in existing databases; a schema change needs a new entry with a new
// version.
const std::vector<Migration>& BackendMigrations() {
    static const std::vector<Migration> migrations = {
        {1,
         {
             "CREATE TABLE players (player_id TEXT PRIMARY KEY, custom_id TEXT NOT NULL UNIQUE, "
             "created_at BIGINT NOT NULL)",
             "CREATE TABLE sessions (ticket_hash TEXT PRIMARY KEY, "
             "player_id TEXT NOT NULL REFERENCES players (player_id), expires_at BIGINT NOT NULL)",
             "CREATE INDEX sessions_by_expiry ON sessions (expires_at)",
             "CREATE TABLE balances (player_id TEXT NOT NULL REFERENCES players (player_id), "
             "currency TEXT NOT NULL, amount BIGINT NOT NULL, PRIMARY KEY (player_id, currency))",
             // One row per applied addition: what makes a retried request id change nothing.
             "CREATE TABLE currency_requests (player_id TEXT NOT NULL REFERENCES players (player_id), "
             "request_id TEXT NOT NULL, currency TEXT NOT NULL, amount BIGINT NOT NULL, "
             "balance BIGINT NOT NULL, applied_at BIGINT NOT NULL, PRIMARY KEY (player_id, request_id))",
             "CREATE TABLE prize_requests (request_id TEXT PRIMARY KEY, received_at BIGINT NOT NULL, "
             "phone TEXT, gift TEXT NOT NULL, game TEXT NOT NULL)",
             "CREATE INDEX prize_requests_by_time ON prize_requests (received_at)",
         }},
    };
    return migrations;
}

}  // namespace server::backend
