#pragma once
// `--database` names the store: a `postgresql://` (or `postgres://`) address opens PostgreSQL,
// anything else is the path of a SQLite file.

#include <memory>
#include <string>

#include "server/backend/BackendStore.h"

namespace server::backend {

bool IsPostgresAddress(const std::string& database);

// Opens and migrates the store; `connections` bounds a PostgreSQL store's pool (one for each
// thread that may call it at once). Throws StoreError when it cannot, with a message that never
// holds a password.
std::unique_ptr<BackendStore> OpenBackendStore(const std::string& database, int connections);

}  // namespace server::backend
