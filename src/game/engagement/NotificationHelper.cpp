#include "game/engagement/NotificationHelper.h"

namespace game {

void NotificationHelper::SetupNotifications() {}

}  // namespace game
