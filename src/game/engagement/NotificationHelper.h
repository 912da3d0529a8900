#pragma once
// Local reminder notifications: every start of the game (one second after the helper's first
// frame) and every language choice cancel all pending reminders and schedule the whole set again,
// each NotifyAfterNDays days from now on the wall clock, in the language selected at that moment.
// A reminder is therefore only shown to a player who has not opened the game for that long.
//
// The reminders go to the runtime's platform::LocalNotifications; a run without one schedules
// nothing (logged once). "Now" is the runtime's platform::WallClock, else the system clock.

#include <vector>

#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"
#include "game/engagement/NotifMessage.h"

namespace game {

class NotificationHelper : public engine::SingleInstance<NotificationHelper> {
public:
    static inline NotificationHelper*& instance = singleInstance_;

    static constexpr const char* kTicker = "Ticker";
    static constexpr const char* kAppIcon = "app_icon";

    // [Scene settings] Delays count in minutes instead of days.
    bool TestMode = false;
    std::vector<NotifMessage> Messages;

    void SetupNotifications();
    void ScheduleCustom(const NotifMessage& notifMessage);

protected:
    void Start() override;

private:
    engine::Routine SetupAfterASecond();

    // Identifiers come from a generator of their own, seeded from the wall clock: drawing them from
    // the runtime's would shift every later draw of a seeded run.
    engine::Random ids_;
    bool idsSeeded_ = false;
    bool reportedMissingService_ = false;
};

}  // namespace game
