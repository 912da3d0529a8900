#pragma once
// Names of the "Game" scene's objects that more than the builder needs. The popups and panels
// are listed by the interface descriptions (assets/ui/game.json; app/OpenPanels.h reads which
// are open).

#include <string_view>

namespace app {

inline constexpr std::string_view kLevelLabel = "levelText";

}  // namespace app
