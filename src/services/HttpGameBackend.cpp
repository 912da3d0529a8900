/*
 * Turns login, inventory and currency calls into JSON POSTs and their answers into callbacks. Each
 * call goes through Send, which posts it or makes up a refusal, and in both cases queues it in
 * pending_ with its delivery; Poll later runs the deliveries whose requests are ready. A login's
 * delivery stores the ticket that signed-in calls send as a header, so those are refused until a
 * login has succeeded and been polled. Deliveries record their outcome in lastAnswer_ through
 * Failure or Succeeded before they run the caller's handler.
 */
#include "services/HttpGameBackend.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/FramePhase.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/MaskedAddress.h"
#include "platform/RandomId.h"

namespace services {

namespace {

using Json = nlohmann::json;

constexpr const char* kLogSource = "GameBackend";
constexpr const char* kLoginPath = "client/login-custom-id";
constexpr const char* kInventoryPath = "client/inventory";
constexpr const char* kAddCurrencyPath = "client/add-currency";

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 can be in a plain char.
std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// https anywhere, or plain http to this machine: the ticket never crosses a network in the clear.
bool CarriesSecretsSafely(std::string_view address) {
    // Scheme and host names ignore case, so the prefixes below are compared in lower case.
    const std::string lower = Lowercase(address);
    if (lower.starts_with("https://")) {
        return true;
    }
    for (const char* loopback : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string_view prefix(loopback);
        if (lower.starts_with(prefix) &&
            (lower.size() == prefix.size() || lower[prefix.size()] == ':' || lower[prefix.size()] == '/')) {
            return true;
        }
    }
    return false;
}

// An answer the game makes up itself for a call it cannot make, in the service's error form.
std::shared_ptr<platform::HttpRequest> RefusedCall(const std::string& code, const std::string& message) {
    // Never sent, hence the empty address; it exists only to carry the answer to a delivery.
    auto request = std::make_shared<platform::HttpRequest>(
        std::string(), platform::HttpRequestKind::Configuration, platform::HttpCacheMode::Network);
    platform::HttpResponse response;
    // Failure reads the code from the body as it would from the service's own answer, so a caller
    // sees "NotSignedIn" and not a general network error.
    response.body = Json{{"error", code}, {"errorMessage", message}}.dump();
    response.error = message;
    request->Complete(std::move(response));
    return request;
}

Json ParsedObject(const std::string& body) {
    // With exceptions off, bad text gives a discarded value instead of a throw. That, like an
    // array or a bare number, becomes a null Json, which the callers treat as an answer without
    // members.
    Json parsed = Json::parse(body, nullptr, false);
    return parsed.is_object() ? parsed : Json();
}

// Works on a null Json too, where find gives end(). A missing member and one of another type both
// read as an empty string.
std::string StringMember(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A login answer whose flag is not a boolean counts as an existing account.
bool NewlyCreated(const Json& answer) {
    const auto found = answer.is_object() ? answer.find("newlyCreated") : answer.end();
    return found != answer.end() && found->is_boolean() && found->get<bool>();
}

// Tells whether get<int> would keep the value: 2147483647 passes, while 2147483648 and 3.0 do not.
bool FitsAnInt(const Json& value) {
    // Asked first, because is_number_integer is also true for unsigned values, and a huge one
    // would turn negative as an int64.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }
    return false;
}

// Reads each key's texts, given as one string or as an array. An entry that is not a string is
// kept as its JSON text: {"amount": ["too large", 5]} gives "too large" and "5" under amount.
std::map<std::string, std::vector<std::string>> ErrorDetails(const Json& details) {
    std::map<std::string, std::vector<std::string>> read;
    if (!details.is_object()) {
        return read;
    }
    for (const auto& [key, value] : details.items()) {
        // Creates the key at once, so a detail of another type still shows up, with an empty list.
        std::vector<std::string>& texts = read[key];
        if (value.is_string()) {
            texts.push_back(value.get<std::string>());
        }
        for (const Json& entry : value.is_array() ? value : Json::array()) {
            texts.push_back(entry.is_string() ? entry.get<std::string>() : entry.dump());
        }
    }
    return read;
}

// Balances of 5 for A and 10 for B read "A=5 B=10"; no balances give an empty text.
std::string BalancesText(const platform::GameBackend::Balances& balances) {
    std::string text;
    for (const auto& [code, amount] : balances) {
        text += (text.empty() ? "" : " ") + code + "=" + std::to_string(amount);
    }
    return text;
}

}  // namespace

HttpGameBackend::HttpGameBackend(engine::Runtime& runtime, const platform::BackendSettings& settings)
    : runtime_(runtime), address_(settings.address), titleId_(settings.titleId) {
    // Judged once here, and Send refuses each call when it is false. An empty address is not
    // logged, but its calls are refused too.
    addressUsable_ = !address_.empty() && CarriesSecretsSafely(address_);
    if (!address_.empty() && !addressUsable_) {
        engine::Log::Error(kLogSource, "the backend address " + platform::MaskedAddress(address_) +
                                           " is not https: no call is made to it");
    }
}

void HttpGameBackend::LoginWithCustomId(const std::string& customId, bool createAccount,
                                        std::function<void(const platform::BackendLogin&)> onResult,
                                        ErrorHandler onError) {
    Json body{{"titleId", titleId_}, {"customId", customId}, {"createAccount", createAccount}};
    // Goes without a ticket, as it is the call that fetches one. The lambda may hold `this`
    // because it waits in pending_, a member of this object.
    Send(kLoginPath, body.dump(), false,
         [this, onResult = std::move(onResult),
          onError = std::move(onError)](const platform::HttpRequest& request) {
             const Json answer = request.Succeeded() ? ParsedObject(request.Body()) : Json();
             platform::BackendLogin login{StringMember(answer, "playerId"), NewlyCreated(answer)};
             std::string ticket = StringMember(answer, "sessionTicket");
             // A successful status is not enough: without a player id or a ticket the login counts
             // as failed. A ticket from an earlier login is then kept.
             if (!request.Succeeded() || login.playerId.empty() || ticket.empty()) {
                 const platform::BackendError error = Failure("login", request);
                 if (onError) {
                     onError(error);
                 }
                 return;
             }
             // Stored before onResult runs, so that handler can already make signed-in calls. The
             // recorded text names the player and leaves the ticket out.
             ticket_ = std::move(ticket);
             Succeeded("login", request, "player " + login.playerId);
             if (onResult) {
                 onResult(login);
             }
         });
}

void HttpGameBackend::GetUserInventory(std::function<void(const Balances&)> onResult, ErrorHandler onError) {
    // The body is empty: only the ticket header tells the service whose inventory is meant.
    Send(kInventoryPath, "{}", true,
         [this, onResult = std::move(onResult),
          onError = std::move(onError)](const platform::HttpRequest& request) {
             const Json answer = request.Succeeded() ? ParsedObject(request.Body()) : Json();
             const auto currencies = answer.is_object() ? answer.find("virtualCurrency") : answer.end();
             // The currencies must be there as an object, but an empty one is a success with no
             // balances.
             if (!request.Succeeded() || currencies == answer.end() || !currencies->is_object()) {
                 const platform::BackendError error = Failure("inventory", request);
                 if (onError) {
                     onError(error);
                 }
                 return;
             }
             Balances balances;
             for (const auto& [code, amount] : currencies->items()) {
                 // One unusable amount does not fail the call; the other balances are still
                 // delivered.
                 if (FitsAnInt(amount)) {
                     balances[code] = amount.get<int>();
                 } else {
                     engine::Log::Warning(kLogSource, "the balance of \"" + code +
                                                          "\" is not a whole number: " + amount.dump() +
                                                          " is left out");
                 }
             }
             Succeeded("inventory", request, BalancesText(balances));
             if (onResult) {
                 onResult(balances);
             }
         });
}

void HttpGameBackend::AddUserVirtualCurrency(const std::string& code, int amount,
                                             std::function<void()> onResult, ErrorHandler onError) {
    // Each call makes a new id, so a caller that tries again sends a different request as far as
    // the id goes. A negative amount is passed on as it is.
    Json body{{"requestId", platform::RandomId()}, {"currency", code}, {"amount", amount}};
    Send(kAddCurrencyPath, body.dump(), true,
         [this, code, amount, onResult = std::move(onResult),
          onError = std::move(onError)](const platform::HttpRequest& request) {
             // Unlike the other calls, this one needs no particular body to succeed; the balance
             // read below only adds to the recorded text.
             if (!request.Succeeded()) {
                 const platform::BackendError error = Failure("add", request);
                 if (onError) {
                     onError(error);
                 }
                 return;
             }
             const Json answer = ParsedObject(request.Body());
             const auto balance = answer.is_object() ? answer.find("balance") : answer.end();
             // The minus sign comes with the number, so only the plus is added by hand: gold with
             // 50 gives "gold +50", then " = 150" if the answer holds that balance; -20 gives
             // "gold -20".
             std::string text = code + (amount < 0 ? " " : " +") + std::to_string(amount);
             if (balance != answer.end() && FitsAnInt(*balance)) {
                 text += " = " + std::to_string(balance->get<int>());
             }
             Succeeded("add", request, std::move(text));
             if (onResult) {
                 onResult();
             }
         });
}

// Ready calls are moved out before a delivery runs, because a handler that calls Send appends to
// pending_ and would invalidate the iterator. Calls that are ready in the same Poll are delivered
// in the order they were made.
void HttpGameBackend::Poll() {
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->request->Ready()) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // An answer's handler may make the next call; it waits for a later Poll.
    for (const Pending& answered : due) {
        answered.deliver(*answered.request);
    }
}

// The first check that applies names the refusal. The order matters: with no address set, a call
// without a ticket reports "NoAddress", not "NotSignedIn".
void HttpGameBackend::Send(const std::string& path, std::string body, bool signedIn, Delivery deliver) {
    std::shared_ptr<platform::HttpRequest> request;
    // Looked up for each call, so no pointer to the client is kept between calls.
    auto* http = runtime_.services().Get<platform::HttpClient>();
    if (address_.empty()) {
        request = RefusedCall("NoAddress", "no backend address is set");
    } else if (!addressUsable_) {
        request = RefusedCall("InsecureAddress", "the backend is reached only over https");
    } else if (signedIn && ticket_.empty()) {
        request = RefusedCall("NotSignedIn", "there has been no successful login");
    } else if (http == nullptr) {
        request = RefusedCall("NoHttpClient", "the game has no HTTP client");
    } else {
        std::vector<platform::HttpHeader> headers;
        if (signedIn) {
            headers.push_back({kTicketHeader, ticket_});
        }
        request = http->PostJson(platform::Address(address_, path), std::move(body), std::move(headers),
                                 platform::HttpRequestKind::Configuration);
    }
    // Refusals are queued as well, so a handler runs from Poll and not inside the call that was
    // refused.
    pending_.push_back(Pending{std::move(request), std::move(deliver)});
}

// Prefers the code and message in the body and makes up its own only when there is no code. A 500
// with a plain text body gives "HttpError" with the request's error text; a 200 that lacks an
// expected member gives "BadAnswer".
platform::BackendError HttpGameBackend::Failure(const char* call, const platform::HttpRequest& request) {
    platform::BackendError error;
    error.httpCode = request.Status();
    const Json answer = ParsedObject(request.Body());
    error.error = StringMember(answer, "error");
    error.errorMessage = StringMember(answer, "errorMessage");
    if (answer.is_object() && answer.contains("errorDetails")) {
        error.errorDetails = ErrorDetails(answer["errorDetails"]);
    }
    if (error.error.empty()) {
        if (request.Succeeded()) {
            error.error = "BadAnswer";
            error.errorMessage = "the answer is not the expected JSON";
        } else {
            // Status 0 means that no HTTP answer came at all. A refused call does not get here, as
            // its body carries a code.
            error.error = request.Status() == 0 ? "NetworkError" : "HttpError";
            error.errorMessage = request.Error();
        }
    }
    // Recorded before the caller runs onError, so that handler already finds this failure as the
    // last answer.
    lastAnswer_ = Answer{call, false, error.httpCode, error.error + ": " + error.errorMessage};
    return error;
}

void HttpGameBackend::Succeeded(const char* call, const platform::HttpRequest& request, std::string text) {
    lastAnswer_ = Answer{call, true, request.Status(), std::move(text)};
}

namespace {

// Marks a runtime whose backend is already polled, so a second install keeps one poll per frame.
struct BackendPolling {};

}  // namespace

HttpGameBackend& InstallHttpGameBackend(engine::Runtime& runtime, const platform::BackendSettings& settings) {
    // The cast holds because the object added on this line is an HttpGameBackend.
    auto& backend = static_cast<HttpGameBackend&>(
        runtime.services().Add<platform::GameBackend>(std::make_unique<HttpGameBackend>(runtime, settings)));
    if (runtime.services().Get<BackendPolling>() == nullptr) {
        runtime.services().Emplace<BackendPolling>();
        // After the HTTP client's poll (order 0 of the same phase), so an answer is seen in its
        // frame; looked up each frame, as a test may put a backend of its own in its place.
        runtime.AddSystem(engine::FramePhase::BeforeUpdate, 1, "game backend", [&runtime] {
            // The cast gives null when there is no backend or one of another type, and the frame
            // then polls nothing.
            if (auto* current =
                    dynamic_cast<HttpGameBackend*>(runtime.services().Get<platform::GameBackend>())) {
                current->Poll();
            }
        });
    }
    return backend;
}

}  // namespace services
