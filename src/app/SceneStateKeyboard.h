#pragma once
// The part of the `state` line about undo and keyboard play: `undo` (the moves made on this try,
// the undos, how many moves could be taken back and whether the undo button takes a press now)
// and `focus` (what the keys point at: a car by its spawner index, or a button by name, with the
// focus frame's rectangle; null when nothing has the focus).

#include <nlohmann/json.hpp>

namespace app {

class GameSession;

// The members above, to merge into the state line.
nlohmann::ordered_json UndoAndFocus(GameSession& session);

}  // namespace app
