#pragma once
// The game-backend login with the device id, at its first frame.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/SingleInstance.h"

namespace game {

class PlayFabLogin : public engine::SingleInstance<PlayFabLogin> {
public:
    static inline PlayFabLogin*& instance = singleInstance_;
};

}  // namespace game
