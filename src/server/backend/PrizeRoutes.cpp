/*
 * Answers the prize wheel's GET request: it takes three values from the query, stores them as one
 * row under a random id and replies in plain text with 200, 400, 500 or 503. Registration and each
 * stored request also run the clean-up of old phone numbers. That clean-up logs a StoreError
 * instead of passing it on, so such an error does not turn a stored request into a failed reply.
 */
#include "server/backend/PrizeRoutes.h"

#include <exception>
#include <optional>
#include <string>

#include <httplib.h>

#include "server/backend/AccountStore.h"
#include "server/backend/BackendOptions.h"
#include "server/backend/PrizeRequestStore.h"
#include "server/backend/SecretTokens.h"

namespace server::backend {

namespace {

constexpr std::size_t kPrizeIdBytes = 16;

// One query value with the game's enclosing double quotes taken off; none when it is missing,
// empty or longer than the options allow.
std::optional<std::string> QueryValue(const httplib::Request& request, const char* name,
                                      const BackendOptions& options) {
    if (!request.has_param(name)) {
        return std::nullopt;
    }
    std::string value = request.get_param_value(name);
    // Only a full pair comes off: "abc" becomes abc, a lone quote stays as it is, and "" becomes
    // empty and is refused below. The length limit counts bytes after this step.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty() || value.size() > options.maxPrizeValueBytes) {
        return std::nullopt;
    }
    return value;
}

void Reply(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, "text/plain; charset=utf-8");
}

}  // namespace

void RegisterPrizeRoutes(httplib::Server& server, PrizeRequestStore& store, const BackendOptions& options) {
    ForgetExpiredPhones(store, options);
    // The handler runs after this function has returned: it holds its own copy of the options but
    // only a reference to the store, which must outlive the handling of requests.
    server.Get("/spinner/Spin.php", [&store, options](const httplib::Request& request,
                                                      httplib::Response& response) {
        PrizeRequestStore::Request prize;
        for (const auto& [name, field] : {std::pair{"phone", &prize.phone}, std::pair{"gift", &prize.gift},
                                          std::pair{"game", &prize.game}}) {
            std::optional<std::string> value = QueryValue(request, name, options);
            if (!value) {
                // The value itself may be a phone number: only its name goes to the log.
                LogLine(options,
                        std::string("a prize request was refused: ") + name + " is missing or too long");
                Reply(response, 400, std::string(name) + " is missing or too long");
                return;
            }
            *field = std::move(*value);
        }
        try {
            prize.id = RandomHex(kPrizeIdBytes);
            prize.receivedAt = NowSeconds(options);
            store.AddPrizeRequest(prize);
            ForgetExpiredPhones(store, options);
        } catch (const std::exception& error) {
            LogLine(options, std::string("a prize request could not be stored: ") + error.what());
            // 503 says the store is out of reach for now, 500 that something else failed.
            const bool unavailable = dynamic_cast<const StoreUnavailable*>(&error) != nullptr;
            Reply(response, unavailable ? 503 : 500, "not stored; try again");
            return;
        }
        LogLine(options, "prize request " + prize.id + " stored: " + prize.gift + " for " + prize.game);
        Reply(response, 200, "OK");
    });
}

int ForgetExpiredPhones(PrizeRequestStore& store, const BackendOptions& options) {
    try {
        // With a retention of 86400 s and a clock at 1000000 the cutoff is 913600: a request
        // received at 913599 loses its number, one received at 913600 keeps it for now.
        return store.ForgetPhonesBefore(NowSeconds(options) - options.phoneRetentionSeconds);
    } catch (const StoreError& error) {
        LogLine(options, std::string("expired phone numbers could not be blanked yet: ") + error.what());
        return 0;
    }
}

}  // namespace server::backend
