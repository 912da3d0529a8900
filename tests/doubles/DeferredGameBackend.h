#pragma once
// Test double: a game backend that keeps the player's balances itself, as the service would, and
// answers its calls only when the test says (Deliver), so a test can choose what happens in
// between (the coin rain crediting the win, a second win). An addition changes the balance when
// it is answered, as the service applies it when the request arrives. Every addition asked for is
// recorded; `failAdditions` answers them with a service error instead.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/GameBackend.h"

namespace doubles {

class DeferredGameBackend final : public platform::GameBackend {
public:
    const std::string& TitleId() const override { return titleId_; }
    void SetTitleId(std::string titleId) override { titleId_ = std::move(titleId); }

    void LoginWithCustomId(const std::string& customId, bool createAccount,
                           std::function<void(const platform::BackendLogin&)> onResult,
                           ErrorHandler) override {
        logins.emplace_back(customId, createAccount);
        due_.push_back([onResult] { onResult(platform::BackendLogin{"PLAYER1", false}); });
    }
    void GetUserInventory(std::function<void(const Balances&)> onResult, ErrorHandler) override {
        ++inventoryQueries;
        due_.push_back([this, onResult] { onResult(balances); });
    }
    void AddUserVirtualCurrency(const std::string& code, int amount, std::function<void()> onResult,
                                ErrorHandler onError) override {
        added.emplace_back(code, amount);
        due_.push_back([this, code, amount, onResult, onError] {
            if (failAdditions) {
                onError(platform::BackendError{503, "ServiceUnavailable", "try later", {{"retry", {"60"}}}});
                return;
            }
            balances[code] += amount;
            onResult();
        });
    }

    // Answers the calls made so far; those their answers make wait for the next Deliver.
    void Deliver() {
        std::vector<std::function<void()>> due = std::move(due_);
        due_.clear();
        for (const auto& answer : due) {
            answer();
        }
    }
    // Delivers until no call is left unanswered.
    void DeliverAll() {
        while (!due_.empty()) {
            Deliver();
        }
    }

    Balances balances;
    bool failAdditions = false;
    int inventoryQueries = 0;
    std::vector<std::pair<std::string, int>> added;
    std::vector<std::pair<std::string, bool>> logins;

private:
    std::string titleId_;
    std::vector<std::function<void()>> due_;
};

}  // namespace doubles
