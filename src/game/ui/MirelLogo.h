#pragma once
// The studio's logo at start-up, in a scene of its own: it shows for kShowSeconds of game time,
// then EndShow replaces the logo's scene by "Game".
//
// The show is short on purpose: the player came to play, and the logo only has to be seen. The
// "Game" scene is not built behind it (one scene at a time), so its start-up waits the same time.

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class MirelLogo : public engine::Component {
public:
    static constexpr const char* kGameScene = "Game";
    static constexpr float kShowSeconds = 1.5f;

    void Start() override;

    // Loads "Game" after the current frame; later calls change nothing.
    void EndShow();

private:
    engine::Routine Show();

    bool ended_ = false;
};

}  // namespace game
