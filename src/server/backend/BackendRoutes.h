#pragma once
// The game backend's three calls (docs/backend-api.md) on an HTTP server: custom-id login,
// inventory and adding currency, every one a JSON POST answered by a JSON object.
//
// A login must name the backend's own title id. It hands out a fresh random ticket and keeps
// only its digest; every other call finds its
// player from the X-Session-Ticket header alone, so a player can read or change nothing but
// their own account, whatever the body says. Bodies past the size limit, bodies that are not the
// expected object and amounts or balances past their bounds are refused with a 4xx and nothing
// written; a store failure is a 500 with nothing written. No ticket is ever logged.

namespace httplib {
class Server;
}

namespace server::backend {

class AccountStore;
struct BackendOptions;

void RegisterBackendRoutes(httplib::Server& server, AccountStore& store, const BackendOptions& options);

}  // namespace server::backend
