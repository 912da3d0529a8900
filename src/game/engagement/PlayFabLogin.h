#pragma once
// The anonymous login to the game backend, once at each start of the component: the player is
// known by the device's identifier, and the first login on a device creates the player. Nothing
// shows; the outcome goes to the log, and the backend keeps the signed-in state that the level
// controller's mirror of coins and level relies on. No retry: a failed login leaves the game
// without a backend until the next start.

#include "engine/SingleInstance.h"

namespace game {

class PlayFabLogin : public engine::SingleInstance<PlayFabLogin> {
public:
    static inline PlayFabLogin*& instance = singleInstance_;

    // The title id used when the build's settings name none.
    static constexpr const char* kBuiltInTitleId = "5E0B7";

protected:
    void Start() override;
};

}  // namespace game
