#pragma once
// The game-backend login with the device id, at its first frame.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace game {

class PlayFabLogin : public engine::Component {
public:
    static PlayFabLogin* instance;
    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
