/*
 * Checks a typed gift code against the configured list and pays it. onSubmitClick() reads the
 * field, clears the old message and walks the list; Redeem() writes the coins and the redemption
 * flag in one store transaction. The outcome goes to a single message line, which is hidden when
 * the panel is enabled and again at each submit.
 */
#include "game/engagement/GiftCodeHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/RemoteData.h"
#include "platform/SaveDataStore.h"
#include "platform/StoreTransaction.h"

namespace game {

namespace {

constexpr const char* kLogSource = "GiftCodeHandler";

}  // namespace

void GiftCodeHandler::onSubmitClick(engine::GameObject* textElement) {
    const auto* field = textElement != nullptr ? textElement->GetComponent<engine::InputField>() : nullptr;
    if (field == nullptr || GameController::instance == nullptr) {
        engine::Log::Error(kLogSource, "no code field or no game controller: the code is not checked");
        return;
    }
    const std::string typed = field->text();
    HideMessage();
    const platform::SaveDataStore& saveData = GameController::Services().saveData;
    // Every entry that is not the typed, unredeemed code leaves the error message up; the one that
    // is replaces it and ends the walk. An empty list leaves the panel without a message.
    for (const auto& [code, coins] : GameController::instance->ConfSetting.giftcode) {
        // The order of the tests below matters. Redeem() changes the stores, so it runs only for a
        // matching, usable code whose flag is not set; a flag that was never stored reads as false
        // and lets the code through.
        if (code == typed && !IsUsableGiftCode(code)) {
            engine::Log::Error(kLogSource, "the code \"" + code +
                                               "\" is spelled like one of the game's keys; it is refused");
        } else if (code == typed && !saveData.LoadBool(code, false) && Redeem(code, coins)) {
            ShowMessage(SuccessMessage(coins));
            return;
        }
        ShowMessage(kErrorMessage);
    }
}

// The Persian half comes first and the English one after the bar: 50 ends in "50 Coins Received!".
std::string GiftCodeHandler::SuccessMessage(int coins) {
    const std::string number = std::to_string(coins);
    return number + " سکه دریافت شد! | " + number + " Coins Received!";
}

void GiftCodeHandler::OnEnable() {
    HideMessage();
}

void GiftCodeHandler::HideMessage() {
    if (ErrorMessage != nullptr) {
        ErrorMessage->SetActive(false);
    }
}

void GiftCodeHandler::ShowMessage(const std::string& message) {
    if (ErrorMessage == nullptr) {
        return;
    }
    if (auto* text = ErrorMessage->GetComponent<engine::Text>()) {
        text->SetText(message);
    }
    ErrorMessage->SetActive(true);
}

bool GiftCodeHandler::Redeem(const std::string& code, int coins) {
    auto* transaction = runtime().services().Get<platform::StoreTransaction>();
    if (transaction == nullptr) {
        engine::Log::Error(kLogSource,
                           "this run cannot write the coins and the code's flag together; the "
                           "code is not redeemed");
        return false;
    }
    // Taken before the transaction so that a failure can undo just what changed in memory. With
    // 250 coins before and a code worth 100, a count left at 350 is lowered by 100, and one still
    // at 250 by 0.
    const int before = GameController::CoinsCount();
    const bool kept = transaction->WriteTogether([&] {
        GameController::CollectCoins(coins);
        GameController::Services().saveData.SaveBool(code, true);
    });
    if (!kept) {
        // The store holds the old balance again; so must the settings' memory of it.
        GameController::SpendCoins(GameController::CoinsCount() - before);
        engine::Log::Error(kLogSource, "the coins of a gift code could not be saved; it stays redeemable");
    }
    return kept;
}

}  // namespace game
