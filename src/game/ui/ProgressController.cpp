#include "game/ui/ProgressController.h"

namespace game {

void ProgressController::IncreseAmount() {}

void ProgressController::UnlockNewScene() {}

}  // namespace game
