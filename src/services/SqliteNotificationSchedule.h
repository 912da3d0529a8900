#pragma once
// The local notifications of the desktop and headless programs, which have no notification
// system to hand them to: each scheduled notification is recorded in its own table of the game's
// database ("notifications": id, due, scheduled_at, title, text, ticker, sound, vibrate, light,
// small_icon, small_icon_color, large_icon; times as UTC text, "2026-12-27T10:00:00Z"), so that
// tests, the state line and a player with the sqlite3 tool can read what would be shown when.
//
// The table is created on first use in an existing database; a write that fails is logged and
// the game goes on (nothing else depends on it).

#include <vector>

#include "platform/LocalNotifications.h"
#include "services/SqliteStatement.h"

namespace services {

class SqliteDatabase;

struct ScheduledNotification {
    platform::LocalNotification notification;
    platform::WallTime scheduledAt{};
};

class SqliteNotificationSchedule final : public platform::LocalNotifications {
public:
    static constexpr const char* kTable = "notifications";

    // `database` and `clock` (which stamps each record's scheduled_at) must outlive this object.
    SqliteNotificationSchedule(SqliteDatabase& database, const platform::WallClock& clock);

    void Schedule(const platform::LocalNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;

    // The pending notifications, earliest due first.
    std::vector<ScheduledNotification> Pending() const;

private:
    bool Execute(const char* sql) const;

    SqliteDatabase& database_;
    const platform::WallClock& clock_;
};

}  // namespace services
