#include "game/engagement/NotificationHelper.h"

#include "engine/StaticResets.h"

namespace game {

NotificationHelper* NotificationHelper::instance = nullptr;

void NotificationHelper::ResetStatics() {
    instance = nullptr;
}

void NotificationHelper::SetupNotifications() {}

void NotificationHelper::Awake() {
    instance = this;
    engine::StaticResets::Register(&NotificationHelper::ResetStatics);
}

void NotificationHelper::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
