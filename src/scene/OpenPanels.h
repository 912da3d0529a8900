#pragma once
// Which of the scene's popups and panels (the interface descriptions' list, assets/ui/game.json)
// are open, for the state report and the self-playing bot.

#include <vector>

#include "scene/UiDescriptions.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace scene {

struct OpenPanel {
    const UiPanel* description;
    engine::GameObject* object;
};

// In the descriptions' order. A panel is open while its object is active in the hierarchy and
// not faded out (a canvas hidden by its "Hide" animation stays active at alpha 0).
std::vector<OpenPanel> OpenPanels(engine::Runtime& runtime);

// The open panel drawn over the others (on the canvas of the highest sorting order, the later
// of two on one canvas) among those with a button the bot presses to close it; nullptr if none.
const OpenPanel* TopmostAnswerable(const std::vector<OpenPanel>& open);

}  // namespace scene
