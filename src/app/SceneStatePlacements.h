#pragma once
// The part of the `state` line that says where things are on the screen, for tests that aim a
// real pointer and for bug reports: each car of the spawner's list (its cells, its rectangle, where
// a press lands on it and whether the interface covers that point), the obstacles' cells, the shown
// buttons, the HUD's drawn pieces, the open popups (card, title, buttons, what draws over them), the
// lot as the camera projects it, the tutorial's hand, and the latest clicked button. Rectangles come in the
// game's screen pixels (`screenRect`, origin lower-left, y up) and in window units from the top-left
// (`windowRect`), as pointer events come.

#include <nlohmann/json.hpp>

namespace engine {
struct Rect;
class ScreenMetrics;
}  // namespace engine

namespace app {

class GameSession;

// The members above, to merge into the state line.
nlohmann::ordered_json ScreenPlacements(GameSession& session);

// A screen rectangle in the two conventions a reader needs: `screenRect` in the game's screen
// pixels (origin lower-left, y up, as scripts give points) and `windowRect` in the window
// system's units with the origin at the top-left, y down (as X, SDL and xdotool give the
// pointer). Both [x, y, width, height], x and y the corner nearest each origin, in tenths.
nlohmann::ordered_json Placement(const engine::Rect& screen, const engine::ScreenMetrics& metrics);

}  // namespace app
