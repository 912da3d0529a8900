#include "game/ui/ProgressController.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/core/SaveKeys.h"
#include "game/ui/GameUIController.h"
#include "kit/StoreUIController.h"

namespace game {

namespace {

constexpr std::string_view kLogSource = "ProgressController";

}  // namespace

// The fill is kept in whole hundredths: summed in floats, twenty steps from an empty bar drift past
// the top after nineteen and unlock a level early.
float ProgressController::InHundredths(float amount) {
    return std::round(amount * 100.0f) / 100.0f;
}

void ProgressController::IncreseAmount() {
    Amount = InHundredths(Amount + kStepPerLevel);
    ShowFill();
    if (Amount > kUnlockAbove) {
        UnlockNewScene();
        Amount = 0.0f;
        ShowFill();
    }
    GameController::Services().saveData.Save(SaveKeys::kProgressAmount, Amount);
}

void ProgressController::UnlockNewScene() {
    if (GameUIController::instance != nullptr && GameUIController::instance->EnvTuto != nullptr) {
        GameUIController::instance->EnvTuto->SetActive(true);
    }
    if (kit::StoreUIController::instance != nullptr) {
        kit::StoreUIController::instance->UnlockNewScene = true;
    }
}

void ProgressController::Start() {
    float saved = GameController::Services().saveData.Load(SaveKeys::kProgressAmount);
    // A fill outside the bar can only come from a damaged file: the bar starts over rather than
    // unlocking at once or never again.
    if (!std::isfinite(saved) || saved < 0.0f || saved > 1.0f) {
        engine::Log::Warning(kLogSource,
                             "the saved progress " + std::to_string(saved) + " is not a fill: 0 is used");
        saved = 0.0f;
    }
    Amount = InHundredths(saved + kHeadStart);
    ShowFill();
}

void ProgressController::ShowFill() {
    if (progressImage == nullptr) {
        return;
    }
    if (auto* fill = progressImage->GetComponent<engine::Image>()) {
        fill->SetFillAmount(Amount);
    }
}

}  // namespace game
