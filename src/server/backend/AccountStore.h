#pragma once
// Where the backend keeps its players, session tickets, balances and applied additions. The
// routes speak only to this interface, so the SQLite and the PostgreSQL stores stand in for each
// other without a change to them. Every call is one transaction: it happens whole or not at
// all, and a call that cannot be made throws StoreError with nothing changed.
//
// Tickets reach a store only as their SHA-256 digests (hex); the ticket itself is never kept.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace server::backend {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The database cannot be reached just now (a dropped connection, a server restarting, a time-out):
// the call is worth retrying later, and a write it cut off was rolled back or, if its commit was
// under way, is made safe to retry by its request id.
class StoreUnavailable : public StoreError {
public:
    using StoreError::StoreError;
};

class AccountStore {
public:
    struct Account {
        std::string playerId;
        bool newlyCreated = false;
    };

    struct Addition {
        enum class Outcome { Applied, Replayed, OutOfBounds };
        Outcome outcome = Outcome::Applied;
        // For Applied and Replayed: what the first request with this id did.
        std::string currency;
        std::int64_t amount = 0;
        std::int64_t balance = 0;

        // What adding `amount` to a balance of `before` makes: Applied with the new balance, or
        // OutOfBounds with the balance as it was when the sum would leave [`minBalance`,
        // `maxBalance`]. Both bounds are far inside the 64-bit range, so the sum cannot overflow.
        static Addition Of(const std::string& currency, std::int64_t amount, std::int64_t before,
                           std::int64_t minBalance, std::int64_t maxBalance) {
            const std::int64_t after = before + amount;
            const bool inBounds = after >= minBalance && after <= maxBalance;
            return {inBounds ? Outcome::Applied : Outcome::OutOfBounds, currency, amount,
                    inBounds ? after : before};
        }
    };

    virtual ~AccountStore() = default;

    // Finds the player of `customId`, or makes one under `newPlayerId` when `create` is true, and
    // gives them the session whose ticket digest is `ticketHash` until `expiresAt`. Sessions that
    // ended before `now` go in the same transaction (all of them, or a batch a busy store can
    // afford per login). None when no player has the id and `create` is false.
    virtual std::optional<Account> LogIn(const std::string& customId, bool create,
                                         const std::string& newPlayerId, const std::string& ticketHash,
                                         std::int64_t now, std::int64_t expiresAt) = 0;
    // The player whose session has this ticket digest and lasts past `now`.
    virtual std::optional<std::string> PlayerOfTicket(const std::string& ticketHash, std::int64_t now) = 0;
    // The player's balances by currency code; a currency never added is absent.
    virtual std::map<std::string, std::int64_t> Balances(const std::string& playerId) = 0;
    // Adds `amount` to one balance once per (player, `requestId`): a request id the player used
    // before changes nothing and answers what its first use did. A sum outside
    // [`minBalance`, `maxBalance`] changes nothing either.
    virtual Addition AddCurrency(const std::string& playerId, const std::string& requestId,
                                 const std::string& currency, std::int64_t amount, std::int64_t minBalance,
                                 std::int64_t maxBalance) = 0;
};

}  // namespace server::backend
