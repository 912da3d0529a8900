#pragma once
// The device's local notifications: reminders the system shows at a time on the wall clock, while
// the game is closed. The program that hosts the game adds one to the runtime's services; the game
// schedules and cancels, and never reads anything back.
//
// `id` names a notification for Cancel; a second Schedule with the same id replaces the first.
// The texts are shown as given: the system draws them (no bilingual rule, no conversion).

#include <string>

#include "engine/Math.h"
#include "platform/WallClock.h"

namespace platform {

// The stock small icons of the status bar.
enum class NotificationIcon { Bell, Clock, Event, Heart, Message, Star };

struct LocalNotification {
    int id = 0;
    WallTime due{};
    std::string title;
    std::string text;
    std::string ticker;
    bool sound = false;
    bool vibrate = true;
    bool light = false;
    NotificationIcon smallIcon = NotificationIcon::Message;
    engine::Color smallIconColor{1.0f, 1.0f, 1.0f, 1.0f};
    // A picture resource of the game shown beside the text; empty: none.
    std::string largeIcon;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    // Every notification of this game that is still pending.
    virtual void CancelAll() = 0;
};

}  // namespace platform
