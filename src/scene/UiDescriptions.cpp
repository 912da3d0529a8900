/*
 * Finds canvases and panels by exact name with a linear scan; where names repeat the first in the
 * vector answers, and a returned pointer holds only until that vector is changed or destroyed.
 */
#include "scene/UiDescriptions.h"

namespace scene {

const UiCanvas* UiDescriptions::FindCanvas(const std::string& name) const {
    for (const UiCanvas& canvas : canvases) {
        if (canvas.name == name) {
            return &canvas;
        }
    }
    return nullptr;
}

const UiPanel* UiDescriptions::FindPanel(const std::string& name) const {
    for (const UiPanel& panel : panels) {
        if (panel.name == name) {
            return &panel;
        }
    }
    return nullptr;
}

std::vector<std::string> UiDescriptions::PanelNames() const {
    std::vector<std::string> names;
    names.reserve(panels.size());
    for (const UiPanel& panel : panels) {
        names.push_back(panel.name);
    }
    return names;
}

}  // namespace scene
