/*
 * Turns three JSON POST calls into checked calls on the account store and turns the results back
 * into JSON. Post wraps a Routes method in a handler that maps exceptions to 5xx answers. Inside,
 * the methods rely on helpers that either return a value or have already written the refusal, so a
 * caller that gets nothing must return without answering again. Inventory and AddCurrency identify
 * the player before they look at the body. Input is checked before the store is called, while the
 * balance limits are left to the store.
 */
#include "server/backend/BackendRoutes.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/backend/AccountStore.h"
#include "server/backend/BackendOptions.h"
#include "server/backend/SecretTokens.h"

namespace server::backend {

namespace {

using Json = nlohmann::json;

constexpr const char* kTicketHeader = "X-Session-Ticket";
// Sizes are in random bytes, and hex text takes two digits for each: a ticket of 32 bytes is 64
// characters long, which SignedInPlayer relies on, while kRequestIdDigits already counts
// characters.
constexpr std::size_t kTicketBytes = 32;
constexpr std::size_t kPlayerIdBytes = 8;
constexpr std::size_t kRequestIdDigits = 32;
constexpr std::size_t kMaxCustomIdLength = 64;

void Answer(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, const std::string& code, const std::string& message,
            const std::string& field = std::string()) {
    // With a field, the message appears twice: as errorMessage and in a list under the field's
    // name, for example "errorDetails": {"amount": ["..."]}. Without one, errorDetails is left out
    // altogether.
    Json body{{"error", code}, {"errorMessage", message}};
    if (!field.empty()) {
        body["errorDetails"] = Json{{field, Json::array({message})}};
    }
    Answer(response, status, body);
}

// The device ids the game makes are hex; anything printable and short enough is accepted, so a
// differently made id still works, but nothing that could be a control character or a path.
bool IsCustomId(const std::string& text) {
    // The length is counted in bytes. The lambda takes unsigned char because std::isalnum is
    // undefined for the negative values a plain char can hold.
    return !text.empty() && text.size() <= kMaxCustomIdLength &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0 || c == '-' || c == '_'; });
}

// A JSON integer that fits 64 bits; none for a float (even a whole one), a text or a larger number.
std::optional<std::int64_t> WholeNumber(const Json& value) {
    // The unsigned test must come first, since is_number_integer is also true for unsigned values.
    // The parser stores 5 as unsigned and -5 as signed; 9223372036854775808, one past the signed
    // maximum, would turn negative if converted, so it yields none.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

// The body as a JSON object, or a 4xx already answered.
std::optional<Json> BodyObject(const httplib::Request& request, httplib::Response& response,
                               const BackendOptions& options) {
    // The limit is inclusive: with the default, 4096 bytes pass and 4097 are refused before the
    // parser spends any work on them.
    if (request.body.size() > options.maxBodyBytes) {
        Refuse(response, 413, "RequestTooLarge",
               "the body is over " + std::to_string(options.maxBodyBytes) + " bytes");
        return std::nullopt;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object.
    // Broken JSON, an empty body and a valid array or number therefore all end in the same 400.
    Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object()) {
        Refuse(response, 400, "InvalidParams", "the body must be a JSON object");
        return std::nullopt;
    }
    return body;
}

// Holds the three handlers and no state that changes between requests, so simultaneous requests
// share only the store. The store is held by reference and must outlive the server's handlers; the
// options are a copy, so later changes by the caller have no effect here.
class Routes {
public:
    Routes(AccountStore& store, const BackendOptions& options) : store_(store), options_(options) {}

    void LogIn(const httplib::Request& request, httplib::Response& response) {
        const std::optional<Json> body = BodyObject(request, response, options_);
        if (!body) {
            return;
        }
        // A missing key reads as null, which differs from any string, so a missing, mistyped or
        // foreign title takes the same path. Calling value() needs an object, which BodyObject has
        // ensured.
        if (body->value("titleId", Json()) != Json(options_.titleId)) {
            Refuse(response, 400, "InvalidTitleId", "this backend serves another title", "titleId");
            return;
        }
        const Json customId = body->value("customId", Json());
        if (!customId.is_string() || !IsCustomId(customId.get<std::string>())) {
            Refuse(response, 400, "InvalidParams", "customId must be 1 to 64 letters, digits, '-' or '_'",
                   "customId");
            return;
        }
        // Leaving createAccount out means look up only; an explicit null is not a boolean and is
        // refused.
        const Json create = body->value("createAccount", Json(false));
        if (!create.is_boolean()) {
            Refuse(response, 400, "InvalidParams", "createAccount must be true or false", "createAccount");
            return;
        }
        // The ticket and a candidate player id are made on each login, before it is known whether
        // the player exists. The store receives only the ticket's digest, so this answer is the
        // one chance to hand the ticket out.
        const std::string ticket = RandomHex(kTicketBytes);
        std::string playerId = RandomHex(kPlayerIdBytes);
        std::transform(playerId.begin(), playerId.end(), playerId.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // Read once, so the session's start and end share one instant: at 1000 with the default
        // lifetime, it ends at 605800.
        const std::int64_t now = NowSeconds(options_);
        const std::optional<AccountStore::Account> account =
            store_.LogIn(customId.get<std::string>(), create.get<bool>(), playerId, Sha256Hex(ticket), now,
                         now + options_.ticketLifetimeSeconds);
        if (!account) {
            Refuse(response, 404, "AccountNotFound", "no player has this custom id");
            return;
        }
        // The id must come from the account, not from the candidate above: a returning player
        // keeps the id stored earlier.
        Answer(response, 200,
               Json{{"playerId", account->playerId},
                    {"sessionTicket", ticket},
                    {"newlyCreated", account->newlyCreated}});
    }

    void Inventory(const httplib::Request& request, httplib::Response& response) {
        const std::optional<std::string> player = SignedInPlayer(request, response);
        // Nothing in the body is used, yet it must still be an object such as {}. The short
        // circuit keeps a refused ticket from being answered a second time.
        if (!player || !BodyObject(request, response, options_)) {
            return;
        }
        // Starting from an object makes a player without balances get {} rather than null.
        Json balances = Json::object();
        for (const auto& [currency, amount] : store_.Balances(*player)) {
            balances[currency] = amount;
        }
        Answer(response, 200, Json{{"virtualCurrency", balances}});
    }

    void AddCurrency(const httplib::Request& request, httplib::Response& response) {
        const std::optional<std::string> player = SignedInPlayer(request, response);
        if (!player) {
            return;
        }
        const std::optional<Json> body = BodyObject(request, response, options_);
        if (!body) {
            return;
        }
        const Json requestId = body->value("requestId", Json());
        // The request id is what lets a client retry safely: the store recognises one it has
        // already applied for this player. Uppercase digits are refused, so an id has a single
        // spelling.
        if (!requestId.is_string() || !IsLowerHex(requestId.get<std::string>(), kRequestIdDigits)) {
            Refuse(response, 400, "InvalidParams", "requestId must be 32 lowercase hex digits", "requestId");
            return;
        }
        const Json currency = body->value("currency", Json());
        if (!currency.is_string() || std::find(options_.currencies.begin(), options_.currencies.end(),
                                               currency.get<std::string>()) == options_.currencies.end()) {
            Refuse(response, 400, "InvalidParams", "currency is not one this game keeps", "currency");
            return;
        }
        // Both ends are allowed: with the default limit 100000000 passes and 100000001 does not.
        // Zero passes, while 1.0 is refused as a float.
        const std::optional<std::int64_t> amount = WholeNumber(body->value("amount", Json()));
        if (!amount || *amount < -options_.maxAmount || *amount > options_.maxAmount) {
            Refuse(response, 400, "InvalidParams",
                   "amount must be a whole number from -" + std::to_string(options_.maxAmount) + " to " +
                       std::to_string(options_.maxAmount),
                   "amount");
            return;
        }
        // The balance limits travel with the call because only the store can check them against
        // the current balance; the PostgreSQL store does so while holding the player's row lock.
        const AccountStore::Addition addition =
            store_.AddCurrency(*player, requestId.get<std::string>(), currency.get<std::string>(), *amount,
                               options_.minBalance, options_.maxBalance);
        if (addition.outcome == AccountStore::Addition::Outcome::OutOfBounds) {
            Refuse(response, 400, "InvalidParams",
                   "the balance would leave " + std::to_string(options_.minBalance) + " to " +
                       std::to_string(options_.maxBalance),
                   "amount");
            return;
        }
        // A replayed request also arrives here, with the values of its first use. If a request
        // took the balance from 100 to 150 and a later one made it 160, repeating the first still
        // answers 150.
        Answer(
            response, 200,
            Json{
                {"currency", addition.currency}, {"amount", addition.amount}, {"balance", addition.balance}});
    }

private:
    // The player whose live session the ticket header names, or a 401 already answered.
    std::optional<std::string> SignedInPlayer(const httplib::Request& request, httplib::Response& response) {
        const std::string ticket = request.get_header_value(kTicketHeader);
        std::optional<std::string> player;
        // The shape is checked first, so a missing or malformed header costs no digest and no
        // database look-up. Each failure gets the same 401, which does not tell an expired ticket
        // from an unknown one.
        if (IsLowerHex(ticket, kTicketBytes * 2)) {
            player = store_.PlayerOfTicket(Sha256Hex(ticket), NowSeconds(options_));
        }
        if (!player) {
            Refuse(response, 401, "NotAuthenticated", "the session ticket is missing, unknown or expired");
        }
        return player;
    }

    AccountStore& store_;
    const BackendOptions options_;
};

using Handler = void (Routes::*)(const httplib::Request&, httplib::Response&);

// A store that fails answers 500 with nothing written (its transaction rolled back), or 503 when
// its database cannot be reached just now; the log line says why without the request's ticket or
// body.
void Post(httplib::Server& server, const std::shared_ptr<Routes>& routes, const BackendOptions& options,
          const char* path, Handler handler) {
    // The shared pointer keeps Routes alive as long as the server keeps the handler. The path is
    // captured as a bare pointer, so it must outlive the handler too, as the string literals
    // passed below do.
    server.Post(path, [routes, options, path, handler](const httplib::Request& request,
                                                       httplib::Response& response) {
        // Catch clauses are tried in order, so StoreUnavailable has to precede the general one to
        // get its 503 and Retry-After. The cause goes to the log only; the client sees a fixed
        // message.
        try {
            ((*routes).*handler)(request, response);
        } catch (const StoreUnavailable& error) {
            LogLine(options, std::string(path) + " failed: " + error.what());
            Refuse(response, 503, "ServiceUnavailable", "the backend's database is unavailable; try again");
            response.set_header("Retry-After", "1");
        } catch (const std::exception& error) {
            LogLine(options, std::string(path) + " failed: " + error.what());
            Refuse(response, 500, "InternalError", "the backend could not answer; try again");
        }
    });
}

}  // namespace

void RegisterBackendRoutes(httplib::Server& server, AccountStore& store, const BackendOptions& options) {
    const auto routes = std::make_shared<Routes>(store, options);
    Post(server, routes, options, "/client/login-custom-id", &Routes::LogIn);
    Post(server, routes, options, "/client/inventory", &Routes::Inventory);
    Post(server, routes, options, "/client/add-currency", &Routes::AddCurrency);
}

}  // namespace server::backend
