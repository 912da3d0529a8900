#include "services/SqliteNotificationSchedule.h"

#include <chrono>

#include <gtest/gtest.h>

#include "services/SqliteDatabase.h"
#include "services/TempDirectory.h"

namespace services {
namespace {

using namespace std::chrono_literals;

class FixedClock final : public platform::WallClock {
public:
    platform::WallTime Now() const override {
        return std::chrono::sys_days{std::chrono::year{2026} / 12 / 21};
    }
};

platform::LocalNotification Reminder(int id, std::chrono::hours after) {
    platform::LocalNotification n;
    n.id = id;
    n.due = FixedClock().Now() + after;
    n.title = "title " + std::to_string(id);
    return n;
}

// The schedule is kept in the database file: a relaunch (or the player's sqlite3) reads it back.
TEST(SqliteNotificationSchedule, KeepsOneRecordPerIdAcrossReopeningAndCancelsByIdOrAll) {
    TempDirectory dir;
    const FixedClock clock;
    {
        SqliteDatabase database(dir.Path());
        SqliteNotificationSchedule schedule(database, clock);
        schedule.Schedule(Reminder(7, 72h));
        schedule.Schedule(Reminder(3, 24h));
        schedule.Schedule(Reminder(9, 48h));
        platform::LocalNotification replaced = Reminder(9, 96h);
        replaced.title = "again";
        schedule.Schedule(replaced);
        schedule.Cancel(7);
    }
    SqliteDatabase database(dir.Path());
    ASSERT_FALSE(database.InMemory());
    SqliteNotificationSchedule schedule(database, clock);
    const std::vector<ScheduledNotification> pending = schedule.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].notification.id, 3) << "earliest due first";
    EXPECT_EQ(pending[0].notification.due, clock.Now() + 24h);
    EXPECT_EQ(pending[0].scheduledAt, clock.Now());
    EXPECT_EQ(pending[1].notification.title, "again") << "the same id replaces its record";
    EXPECT_EQ(pending[1].notification.due, clock.Now() + 96h);

    schedule.CancelAll();
    EXPECT_TRUE(schedule.Pending().empty());
}

}  // namespace
}  // namespace services
