#pragma once
// The prize wheel's request: GET spinner/Spin.php with the query values `phone`, `gift` and
// `game`, each sent by the game between double quotes (which are taken off here). Each request is
// kept in its own row; the phone number is never logged, and it is blanked once it is older than
// the options' retention period: at registration, at every prize request and whenever the server
// program calls ForgetExpiredPhones (meant for a timer, so that a quiet server forgets too).

namespace httplib {
class Server;
}

namespace server::backend {

class PrizeRequestStore;
struct BackendOptions;

void RegisterPrizeRoutes(httplib::Server& server, PrizeRequestStore& store, const BackendOptions& options);
// Blanks the phone numbers past the retention period; returns how many. A store that cannot is
// logged and left for the next call (the numbers stay no longer than until the store is back).
int ForgetExpiredPhones(PrizeRequestStore& store, const BackendOptions& options);

}  // namespace server::backend
