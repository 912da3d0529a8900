#pragma once
// A runtime service: the interface descriptions and the texts table of assets/ui/, read once
// per run, for the scene builder, the state report, the self-playing bot and the tests.

#include <string>

#include "scene/UiDescriptions.h"
#include "scene/UiTexts.h"

namespace scene {

class UiLibrary {
public:
    // Reads `folder`/game.json and `folder`/texts.json (each falls back to its built-in copy, as
    // both do for the folder "").
    explicit UiLibrary(const std::string& folder);
    UiLibrary(UiDescriptions descriptions, UiTexts texts);

    const UiDescriptions& descriptions() const { return descriptions_; }
    const UiTexts& texts() const { return texts_; }

private:
    UiDescriptions descriptions_;
    UiTexts texts_;
};

}  // namespace scene
