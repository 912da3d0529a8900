// The popups and panels of the "Game" scene, on a canvas above the HUD. Each is inactive until
// the game opens it, and closes itself through its buttons.

#include "app/GameSceneParts.h"
#include "app/SceneWidgets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"

namespace app {

void BuildPopups(SceneParts& parts) {
    engine::Canvas& canvas = widgets::AddCanvas(parts.scene, "PopupCanvas", 10);
    parts.popupCanvas = &canvas.gameObject();
}

}  // namespace app
