#pragma once
// Names of the "Game" scene's objects that more than the builder needs. The popups and panels
// are listed by the interface descriptions (assets/ui/game.json; scene/OpenPanels.h reads which
// are open).

#include <string_view>

namespace scene {

inline constexpr std::string_view kLevelLabel = "levelText";

}  // namespace scene
