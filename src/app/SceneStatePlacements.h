#pragma once
// The part of the `state` line that says where things are on the screen, for tests that aim a
// real pointer and for bug reports: each car of the spawner's list (its cells, its rectangle, where
// a press lands on it and whether the interface covers that point), the obstacles' cells, the shown
// buttons, the HUD's drawn pieces, the lot as the camera projects it, the tutorial's hand, and the
// latest clicked button. Rectangles come in the game's screen pixels (`screenRect`, origin
// lower-left, y up) and in window units from the top-left (`windowRect`), as pointer events come.

#include <nlohmann/json.hpp>

namespace app {

class GameSession;

// The members above, to merge into the state line.
nlohmann::ordered_json ScreenPlacements(GameSession& session);

}  // namespace app
