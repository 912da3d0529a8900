/*
 * Rebuilds the set of pending reminders from Messages. Start() waits a second and then calls
 * SetupNotifications(), which cancels what is pending and hands each message to ScheduleCustom().
 * That picks the language, the due time and a new identifier and passes the result to the platform
 * service. Called by itself, ScheduleCustom() adds a reminder without cancelling the others.
 */
#include "game/engagement/NotificationHelper.h"

#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/GameController.h"
#include "platform/LanguageType.h"
#include "platform/LocalNotifications.h"

namespace game {

namespace {

constexpr const char* kLogSource = "NotificationHelper";

platform::WallTime Now(engine::Runtime& runtime) {
    if (const auto* clock = runtime.services().Get<platform::WallClock>()) {
        return clock->Now();
    }
    return platform::SystemWallClock().Now();
}

// With no game controller the reminders are in Persian.
bool InPersian() {
    return GameController::instance == nullptr ||
           GameController::instance->Language() == platform::LanguageType::Persian;
}

}  // namespace

void NotificationHelper::SetupNotifications() {
    auto* notifications = runtime().services().Get<platform::LocalNotifications>();
    if (notifications == nullptr) {
        if (!reportedMissingService_) {
            engine::Log::Warning(kLogSource, "this run has no local notifications; no reminder is scheduled");
            reportedMissingService_ = true;
        }
        return;
    }
    // The set is cancelled as a whole because identifiers are drawn anew and not remembered here;
    // without this, each call would add another copy of every reminder.
    notifications->CancelAll();
    for (const NotifMessage& message : Messages) {
        ScheduleCustom(message);
    }
}

void NotificationHelper::ScheduleCustom(const NotifMessage& notifMessage) {
    auto* notifications = runtime().services().Get<platform::LocalNotifications>();
    if (notifications == nullptr) {
        return;
    }
    const bool persian = InPersian();
    // A NotifyAfterNDays of 2 gives 2880 minutes, or 2 minutes in test mode; days convert to
    // minutes without loss.
    const std::chrono::minutes delay = TestMode ? std::chrono::minutes(notifMessage.NotifyAfterNDays)
                                                : std::chrono::days(notifMessage.NotifyAfterNDays);
    platform::LocalNotification notification;
    const platform::WallTime now = Now(runtime());
    // Seeded once, from the low 32 bits of the clock's tick count. Seeding again for each message
    // could give two messages scheduled in the same tick the same identifier.
    if (!idsSeeded_) {
        ids_.Seed(static_cast<std::uint32_t>(now.time_since_epoch().count()));
        idsSeeded_ = true;
    }
    notification.id = ids_.Range(0, std::numeric_limits<int>::max());
    notification.due = now + delay;
    notification.title = persian ? notifMessage.Title : notifMessage.EnTitle;
    notification.text = persian ? notifMessage.Text : notifMessage.EnText;
    notification.ticker = kTicker;
    notification.sound = notifMessage.Sound;
    notification.vibrate = notifMessage.Vibrate;
    notification.light = notifMessage.Light;
    notification.smallIcon = notifMessage.SmallIcon;
    notification.smallIconColor = notifMessage.SmallIconColor;
    notification.largeIcon = notifMessage.UseAppIcon ? kAppIcon : "";
    notifications->Schedule(notification);
}

void NotificationHelper::Start() {
    StartRoutine(SetupAfterASecond());
}

engine::Routine NotificationHelper::SetupAfterASecond() {
    co_await engine::WaitSeconds(1.0f);
    SetupNotifications();
}

}  // namespace game
