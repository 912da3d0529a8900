#pragma once
// One reminder of the notification set (NotificationHelper.Messages), in both languages: the
// Persian title and body, and the English ones beside them, each used as stored.

#include <string>

#include "engine/Math.h"
#include "platform/LocalNotifications.h"

namespace game {

struct NotifMessage {
    std::string Title;
    std::string Text;
    std::string EnTitle;
    std::string EnText;
    // Days after scheduling (minutes in the helper's test mode).
    int NotifyAfterNDays = 2;
    platform::NotificationIcon SmallIcon = platform::NotificationIcon::Message;
    engine::Color SmallIconColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool Sound = false;
    bool Vibrate = true;
    bool Light = false;
    // Show the game's icon beside the text.
    bool UseAppIcon = true;
};

}  // namespace game
