/*
 * Sells extra moves or seconds for coins and lays out the panel that offers them. Activation shows
 * the price at once and starts a routine that adds the amount; a purchase checks the level, then
 * the balance, then spends and raises the running count. The label and the purchase compute the
 * amount with the same functions, so they agree while level and multiplier stay the same.
 */
#include "game/level/ExtraLimit.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameController.h"
#include "game/level/LevelController.h"
#include "game/level/Targetpanel.h"
#include "game/ui/Sound.h"
#include "kit/Level.h"

namespace game {

namespace {

constexpr const char* kSource = "ExtraLimit";

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// The game controller and the level of the grant, or nullptr for both (logged).
struct Grant {
    // CurrentGrant fills both pointers or neither, so callers test only `level` before they use
    // `controller`.
    const GameController* controller = nullptr;
    const kit::Level* level = nullptr;
};

Grant CurrentGrant() {
    if (GameController::instance == nullptr || LevelController::CurrentLevel == nullptr) {
        engine::Log::Error(kSource, "no game controller or no level: no extra moves or time");
        return {};
    }
    return {GameController::instance, LevelController::CurrentLevel};
}

}  // namespace

// The cast cuts toward zero: a multiplier of 0.5 on 15 moves is 7.5 and gives 7, and on a single
// move it gives 0.
int ExtraLimit::ExtraAmount(float multiplier, int limit) {
    return static_cast<int>(multiplier * static_cast<float>(limit));
}

int ExtraLimit::ExtraMovesAmount() {
    const Grant grant = CurrentGrant();
    if (grant.level == nullptr) {
        return 0;
    }
    // The base is the level's own limit, not the count still running, so a later purchase grants
    // as much as the first.
    return ExtraAmount(grant.controller->Extra_moves_multiplier, grant.level->CountMoveLimit);
}

int ExtraLimit::ExtraTimeAmount() {
    const Grant grant = CurrentGrant();
    if (grant.level == nullptr) {
        return 0;
    }
    return ExtraAmount(grant.controller->Extra_time_multiplier, grant.level->LimitTimeSecound);
}

// Built by insertion: gcc 12 misreports "+" + std::string at -O3 (-Wrestrict).
std::string ExtraLimit::AmountText(int amount) {
    std::string text = std::to_string(amount);
    text.insert(text.begin(), '+');
    return text;
}

void ExtraLimit::onClick() {
    if (Sound::instance != nullptr) {
        Sound::instance->PlayPayVoice();
    }
    const Grant grant = CurrentGrant();
    LevelController* level = LevelController::instance;
    if (grant.level == nullptr || level == nullptr) {
        return;
    }
    // A shop left open into a level without a limit would take the coins for nothing.
    if (!grant.level->TimerLimit && !grant.level->MoveLimit) {
        engine::Log::Warning(kSource, "the level has no move or time limit: nothing to buy");
        return;
    }
    // Time wins on a level with both flags, as in ShowOffer, so the price charged is the price
    // shown.
    const bool isTime = grant.level->TimerLimit;
    const int price = isTime ? grant.controller->GetExtraTimePrice : grant.controller->GetExtraMovePrice;
    // A balance equal to the price is enough. On a refusal the panel stays active behind the
    // popup.
    if (GameController::CoinsCount() < price) {
        SetActive(PopUpNoCoin, true);
        return;
    }
    GameController::SpendCoins(price);
    // A reference, so the addition below changes the level controller's own count and the target
    // panel then gets the new total.
    int& count = isTime ? level->TimeCount : level->MoveCount;
    count += isTime ? ExtraTimeAmount() : ExtraMovesAmount();
    if (Targetpanel::Instance != nullptr) {
        Targetpanel::Instance->SetCount(count);
    }
    gameObject().SetActive(false);
}

void ExtraLimit::OnEnable() {
    if (LevelController::CurrentLevel == nullptr) {
        return;  // the scene is still being built
    }
    // Only the icons and the price are written now; the amount label keeps its earlier text until
    // the routine runs.
    ShowOffer(false);
    StartRoutine(ShowAmountLater());
}

void ExtraLimit::ShowOffer(bool withAmount) {
    const Grant grant = CurrentGrant();
    if (grant.level == nullptr) {
        return;
    }
    // Both branches run on a level with both flags, so the time offer is the one left showing.
    if (grant.level->MoveLimit) {
        SetActive(ExtraMove, true);
        SetActive(MoveIcon, true);
        SetActive(ExtraTime, false);
        SetActive(TimeIcon, false);
        Targetpanel::WriteLabel(CoinCount, std::to_string(grant.controller->GetExtraMovePrice));
        if (withAmount) {
            Targetpanel::WriteLabel(ExtraMove, AmountText(ExtraMovesAmount()));
        }
    }
    if (grant.level->TimerLimit) {
        SetActive(ExtraMove, false);
        SetActive(MoveIcon, false);
        SetActive(ExtraTime, true);
        SetActive(TimeIcon, true);
        Targetpanel::WriteLabel(CoinCount, std::to_string(grant.controller->GetExtraTimePrice));
        if (withAmount) {
            Targetpanel::WriteLabel(ExtraTime, AmountText(ExtraTimeAmount()));
        }
    }
}

engine::Routine ExtraLimit::ShowAmountLater() {
    co_await engine::WaitSeconds(kAmountDelay);
    // The whole offer is laid out again from the level current after the wait; if that level is
    // gone, ShowOffer returns without touching the panel.
    ShowOffer(true);
}

}  // namespace game
