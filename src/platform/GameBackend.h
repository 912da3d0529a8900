#pragma once
// The game-backend service as the game sees it: the signed-in player's virtual-currency balances
// and changes to them. The game only mirrors two numbers there (coins "CN" and level "LV");
// nothing flows back into the local stores. The program adds an implementation to the runtime's
// services once the player is signed in; without one the game mirrors nothing.
//
// Answers arrive on the main thread, later than the call (or never, when the service is down).

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct BackendError {
    int httpCode = 0;
    std::string error;  // the service's error code
    std::string errorMessage;
    std::map<std::string, std::vector<std::string>> errorDetails;
};

class GameBackend {
public:
    using Balances = std::map<std::string, int>;  // by two-letter currency code
    using ErrorHandler = std::function<void(const BackendError&)>;

    virtual ~GameBackend() = default;

    // The player's balances. `onError` may be empty: a failure is then dropped.
    virtual void GetUserInventory(std::function<void(const Balances&)> onResult, ErrorHandler onError) = 0;
    // Changes one balance by `amount`; a negative amount takes currency away.
    virtual void AddUserVirtualCurrency(const std::string& code, int amount, std::function<void()> onResult,
                                        ErrorHandler onError) = 0;
};

}  // namespace platform
