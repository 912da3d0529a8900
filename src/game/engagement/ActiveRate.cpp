#include "game/engagement/ActiveRate.h"

#include "engine/StaticResets.h"

namespace game {

ActiveRate* ActiveRate::instance = nullptr;

void ActiveRate::ResetStatics() {
    instance = nullptr;
}

bool ActiveRate::IsRated() {
    return false;
}

bool ActiveRate::IsFollowedInsta() {
    return false;
}

void ActiveRate::SetIsFollowedInsta(bool /*followed*/) {}

void ActiveRate::ActivatePop() {}

void ActiveRate::ActivateInstaPop() {}

void ActiveRate::StartCheck() {}

void ActiveRate::Awake() {
    instance = this;
    engine::StaticResets::Register(&ActiveRate::ResetStatics);
}

void ActiveRate::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
