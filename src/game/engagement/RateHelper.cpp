#include "game/engagement/RateHelper.h"

#include "engine/StaticResets.h"

namespace game {

bool RateHelper::DirectExit = false;
bool RateHelper::ExitMode = false;

namespace {

const engine::StaticResets::Registration kExitFlagsLiveForTheRun(
    [] {
        RateHelper::DirectExit = false;
        RateHelper::ExitMode = false;
    },
    engine::StaticResets::Lifetime::Run);

}  // namespace

void RateHelper::ShowRatePop() {}

void RateHelper::onYesButtonClick() {}

void RateHelper::onNoButtonClick() {}

}  // namespace game
