#pragma once
// The game-backend service as the game sees it: an anonymous login keyed by the device's
// identifier, then the signed-in player's virtual-currency balances and changes to them. The game
// only mirrors two numbers there (coins "CN" and level "LV"); nothing flows back into the local
// stores. The program adds an implementation to the runtime's services; without one the game logs
// in nowhere and mirrors nothing.
//
// Answers arrive on the main thread, later than the call, exactly once per call (unless the
// service is torn down first): a failure of the network, of the service or of the call itself
// (no address set, not signed in) is an error answer.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct BackendError {
    int httpCode = 0;   // 0 when no HTTP answer came
    std::string error;  // the service's error code
    std::string errorMessage;
    std::map<std::string, std::vector<std::string>> errorDetails;
};

// The error as one line for a log: status, code, message and details. It holds nothing secret.
inline std::string ErrorReport(const BackendError& error) {
    std::string report =
        "HTTP " + std::to_string(error.httpCode) + " " + error.error + ": " + error.errorMessage;
    for (const auto& [key, values] : error.errorDetails) {
        report += "; " + key + ":";
        for (const std::string& value : values) {
            report += " " + value;
        }
    }
    return report;
}

struct BackendLogin {
    std::string playerId;  // the backend's id of the player
    bool newlyCreated = false;
};

class GameBackend {
public:
    using Balances = std::map<std::string, int>;  // by two-letter currency code
    using ErrorHandler = std::function<void(const BackendError&)>;

    virtual ~GameBackend() = default;

    // The game's id at the service; empty until the build's settings or the game set one.
    virtual const std::string& TitleId() const = 0;
    virtual void SetTitleId(std::string titleId) = 0;

    // Signs in as the player known by `customId`, creating that player first when `createAccount`
    // is set and none exists. The calls below need a login that succeeded.
    virtual void LoginWithCustomId(const std::string& customId, bool createAccount,
                                   std::function<void(const BackendLogin&)> onResult,
                                   ErrorHandler onError) = 0;

    // The player's balances. `onError` may be empty: a failure is then dropped.
    virtual void GetUserInventory(std::function<void(const Balances&)> onResult, ErrorHandler onError) = 0;
    // Changes one balance by `amount`; a negative amount takes currency away.
    virtual void AddUserVirtualCurrency(const std::string& code, int amount, std::function<void()> onResult,
                                        ErrorHandler onError) = 0;
};

}  // namespace platform
