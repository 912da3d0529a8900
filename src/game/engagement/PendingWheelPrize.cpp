/*
 * Stores the one wheel prize still owed and settles it. The free functions read, write and clear a
 * single record under one save key, where an empty type means that nothing is owed. At start the
 * component reads that record and either has GrantSettledPrize() pay it or opens the wheel's
 * panel, leaving the record in place for the phone form.
 */
#include "game/engagement/PendingWheelPrize.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameController.h"
#include "game/core/SaveKeys.h"
#include "game/ui/GameUIController.h"
#include "platform/SaveDataRecord.h"

namespace game {

namespace {

constexpr const char* kLogSource = "spinner";

}  // namespace

std::optional<items> PendingPrize() {
    items prize;
    platform::LoadRecord(GameController::Services().saveData, SaveKeys::kWheelPrize, prize);
    if (prize.type.empty()) {
        return std::nullopt;
    }
    return prize;
}

void KeepPendingPrize(const items& prize) {
    platform::SaveRecord(GameController::Services().saveData, SaveKeys::kWheelPrize, prize);
}

// Overwrites the record instead of removing it, which relies on a default items having an empty
// type.
void ClearPendingPrize() {
    platform::SaveRecord(GameController::Services().saveData, SaveKeys::kWheelPrize, items{});
}

bool NeedsPhoneForm(const items& prize) {
    return prize.type == "cash" || prize.type == "phone";
}

void GrantSettledPrize(const items& prize) {
    if (NeedsPhoneForm(prize)) {
        return;
    }
    if (prize.type == "coin") {
        GameController::CollectCoins(prize.val);
        if (GameUIController::instance != nullptr && GameUIController::instance->AddedCoin != nullptr) {
            GameUIController::instance->AddedCoin->SetActive(true);
        }
    } else if (prize.type == "noads") {
        GameController::Services().preferences.Save(SaveKeys::kRemoveAds, 1);
    }
    // Cleared after the grant, so a stop before the payment leaves the prize owed. A type that
    // matched neither branch is just forgotten.
    ClearPendingPrize();
}

void PendingWheelPrize::Start() {
    const std::optional<items> prize = PendingPrize();
    if (!prize) {
        return;
    }
    engine::Log::Info(kLogSource, "a prize drawn before the game stopped is settled now: " + prize->type);
    if (!NeedsPhoneForm(*prize)) {
        GrantSettledPrize(*prize);
    } else if (SpinnerPanel != nullptr) {
        SpinnerPanel->SetActive(true);
    }
}

}  // namespace game
