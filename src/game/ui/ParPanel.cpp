/*
 * Polls the current level each frame but touches the badge and the label only when the level
 * pointer changes.
 */
#include "game/ui/ParPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "game/level/LevelController.h"
#include "game/level/Targetpanel.h"
#include "kit/Level.h"

namespace game {

void ParPanel::Update() {
    const kit::Level* level = LevelController::CurrentLevel;
    // Without shownOnce_, a first frame with no level would match the initial null and leave the
    // badge unset.
    if (shownOnce_ && level == shownLevel_) {
        return;
    }
    shownOnce_ = true;
    shownLevel_ = level;
    const bool known = level != nullptr && level->optimalMoves > 0;
    if (Badge != nullptr) {
        Badge->SetActive(known);
    }
    if (known) {
        Targetpanel::WriteLabel(ParValue, std::to_string(level->optimalMoves));
    }
}

}  // namespace game
