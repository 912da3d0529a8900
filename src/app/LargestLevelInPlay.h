#pragma once
// The largest level (kit::LargestLevelIndex) in play on a fresh session, as a player on a phone
// of `screen` pixels meets it: past the first launch's popups, after the first tap, its pieces
// settled. What the drawing budget test counts and the frame benchmark draws.

#include <string>

#include <glm/vec2.hpp>

namespace app {

class GameSession;

// The level's index; -1, with the reason in `error`, when it did not start.
int StartLargestLevelInPlay(GameSession& session, glm::ivec2 screen, std::string& error);

}  // namespace app
