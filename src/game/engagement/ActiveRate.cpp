#include "game/engagement/ActiveRate.h"

namespace game {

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

}  // namespace game
