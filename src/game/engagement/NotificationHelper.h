#pragma once
// Local reminder notifications, scheduled in the selected language.
// Not built yet: it stands in the scene with the members the game calls, and those do nothing.

#include "engine/Component.h"

namespace game {

class NotificationHelper : public engine::Component {
public:
    static NotificationHelper* instance;
    static void ResetStatics();

    void SetupNotifications();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
