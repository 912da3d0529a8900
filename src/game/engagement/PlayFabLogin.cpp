#include "game/engagement/PlayFabLogin.h"

#include "engine/StaticResets.h"

namespace game {

PlayFabLogin* PlayFabLogin::instance = nullptr;

void PlayFabLogin::ResetStatics() {
    instance = nullptr;
}

void PlayFabLogin::Awake() {
    instance = this;
    engine::StaticResets::Register(&PlayFabLogin::ResetStatics);
}

void PlayFabLogin::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
