#pragma once
// Where the prize wheel's requests are kept, one row each. A phone number is personal data the
// studio needs only until the prize is handed over: ForgetPhonesBefore blanks it in every row
// older than its cutoff, and the row (gift, game, time) stays for the studio's accounts.

#include <cstdint>
#include <string>

namespace server::backend {

class PrizeRequestStore {
public:
    struct Request {
        std::string id;  // random, made by the caller
        std::int64_t receivedAt = 0;
        std::string phone;
        std::string gift;
        std::string game;
    };

    virtual ~PrizeRequestStore() = default;

    // Keeps one request in a row of its own; throws StoreError with nothing kept when it cannot.
    virtual void AddPrizeRequest(const Request& request) = 0;
    // Blanks the phone number of every request received before `cutoff`; returns how many.
    virtual int ForgetPhonesBefore(std::int64_t cutoff) = 0;
};

}  // namespace server::backend
