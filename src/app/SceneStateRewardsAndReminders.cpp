/*
 * Collects two things kept outside play for the state line: the gift codes already redeemed and
 * the reminders still pending. Codes are found by checking the save data for each configured one,
 * reminders by asking the notification schedule. Where a source is absent its list is empty.
 */
#include "app/SceneStateRewardsAndReminders.h"

#include <chrono>

#include "app/GameSession.h"
#include "game/core/GameController.h"
#include "platform/SaveDataStore.h"
#include "services/SqliteNotificationSchedule.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

Json RedeemedGiftCodes() {
    Json redeemed = Json::array();
    if (const game::GameController* controller = game::GameController::instance) {
        // The code itself is the key of its saved flag; one never saved reads as false and is left
        // out.
        const platform::SaveDataStore& saveData = game::GameController::Services().saveData;
        for (const auto& [code, coins] : controller->ConfSetting.giftcode) {
            if (saveData.LoadBool(code, false)) {
                redeemed.push_back(code);
            }
        }
    }
    return redeemed;
}

Json Notifications(engine::Runtime& runtime) {
    Json notifications = Json::array();
    // Pending() is called on the SQLite schedule, so any other implementation, or none, gives a
    // null pointer here and an empty list.
    const auto* schedule = dynamic_cast<const services::SqliteNotificationSchedule*>(
        runtime.services().Get<platform::LocalNotifications>());
    if (schedule == nullptr) {
        return notifications;
    }
    for (const services::ScheduledNotification& row : schedule->Pending()) {
        // Rounds to the nearest minute instead of cutting off: a delay of 1439 min 40 s is
        // reported as 1440.
        const auto delay = std::chrono::round<std::chrono::minutes>(row.notification.due - row.scheduledAt);
        notifications.push_back({{"title", row.notification.title},
                                 {"text", row.notification.text},
                                 {"inMinutes", delay.count()}});
    }
    return notifications;
}

}  // namespace

Json RewardsAndReminders(GameSession& session) {
    Json state;
    state["giftCodes"] = {{"redeemed", RedeemedGiftCodes()}};
    state["notifications"] = Notifications(session.runtime());
    return state;
}

}  // namespace app
