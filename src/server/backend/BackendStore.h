#pragma once
// The backend's whole store: the accounts and the prize requests in one database, SQLite or
// PostgreSQL. The server program holds one and hands it to both route sets.

#include "server/backend/AccountStore.h"
#include "server/backend/PrizeRequestStore.h"

namespace server::backend {

class BackendStore : public AccountStore, public PrizeRequestStore {
public:
    // The schema version the database is at (the last migration applied).
    virtual int SchemaVersion() = 0;
};

}  // namespace server::backend
