#pragma once
// Names of the "Game" scene's objects that more than the builder needs: the popups and panels a
// scripted run reports when they are open, and the HUD's level label.

#include <array>
#include <string_view>

namespace app {

// The popups and panels, each open while its object is active in the hierarchy.
inline constexpr std::array<std::string_view, 0> kPopupsAndPanels = {};

inline constexpr std::string_view kLevelLabel = "levelText";

}  // namespace app
