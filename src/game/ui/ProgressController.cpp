#include "game/ui/ProgressController.h"

#include "engine/StaticResets.h"

namespace game {

ProgressController* ProgressController::instance = nullptr;

void ProgressController::ResetStatics() {
    instance = nullptr;
}

void ProgressController::IncreseAmount() {}

void ProgressController::UnlockNewScene() {}

void ProgressController::Awake() {
    instance = this;
    engine::StaticResets::Register(&ProgressController::ResetStatics);
}

void ProgressController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
