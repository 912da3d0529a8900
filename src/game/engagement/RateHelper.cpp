#include "game/engagement/RateHelper.h"

#include "engine/StaticResets.h"

namespace game {

RateHelper* RateHelper::Instance = nullptr;

void RateHelper::ResetStatics() {
    Instance = nullptr;
}

bool RateHelper::DirectExit = false;
bool RateHelper::ExitMode = false;

void RateHelper::ShowRatePop() {}

void RateHelper::onYesButtonClick() {}

void RateHelper::onNoButtonClick() {}

void RateHelper::Awake() {
    Instance = this;
    engine::StaticResets::Register(&RateHelper::ResetStatics);
}

void RateHelper::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

}  // namespace game
