#pragma once
// Local reminder notifications, scheduled in the selected language.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/SingleInstance.h"

namespace game {

class NotificationHelper : public engine::SingleInstance<NotificationHelper> {
public:
    static inline NotificationHelper*& instance = singleInstance_;

    void SetupNotifications();
};

}  // namespace game
