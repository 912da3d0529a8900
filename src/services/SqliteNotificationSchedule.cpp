/*
 * Keeps local notifications as rows of one database table instead of showing them. Scheduling and
 * cancelling tell the database a write is coming, then run one statement, so in a batched frame
 * they join the transaction that the frame's end commits. Times, colours and icons are stored as
 * readable text by small helper pairs, and Pending turns the rows back into notifications with the
 * opposite helpers. A write that fails is logged and not reported to the caller.
 */
#include "services/SqliteNotificationSchedule.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "engine/Log.h"
#include "services/SqliteDatabase.h"

namespace services {

namespace {

constexpr const char* kLogSource = "Notifications";

using platform::NotificationIcon;

// Indexed by the enum's numeric value in both directions, so the order here must match
// NotificationIcon. The names are also what the rows hold: after a rename, rows already stored no
// longer match and read back as Message.
constexpr std::array<std::string_view, 6> kIconNames = {"bell", "clock", "event", "heart", "message", "star"};

std::string_view IconName(NotificationIcon icon) {
    return kIconNames[static_cast<std::size_t>(icon)];
}

NotificationIcon IconNamed(std::string_view name) {
    for (std::size_t i = 0; i < kIconNames.size(); ++i) {
        if (kIconNames[i] == name) {
            return static_cast<NotificationIcon>(i);
        }
    }
    return NotificationIcon::Message;
}

// Whole seconds only, any fraction is lost. The fields run from year to second with zero padding,
// so for four-digit years comparing two texts as strings also compares the times, which Pending's
// ORDER BY due relies on.
std::string UtcText(platform::WallTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

platform::WallTime FromUtcText(const std::string& text) {
    std::tm utc{};
    // All six numbers must be read, otherwise the result is the clock's epoch.
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%dZ", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec) != 6) {
        return {};
    }
    // std::tm counts years from 1900 and months from 0, so "2026-12-27T10:00:00Z" becomes year
    // 126, month 11. timegm then reads the fields as UTC, where mktime would shift them by the
    // local time zone.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

std::string ColorText(const engine::Color& color) {
    char text[64];
    // %g keeps six significant digits and drops trailing zeros: 1, 0.5, 0, 1 is written as
    // "1,0.5,0,1". The casts spell out the promotion to double that a variadic call makes anyway.
    std::snprintf(text, sizeof text, "%g,%g,%g,%g", static_cast<double>(color.r),
                  static_cast<double>(color.g), static_cast<double>(color.b), static_cast<double>(color.a));
    return text;
}

// Components that cannot be parsed keep the value the colour starts with, so damaged text still
// yields a usable colour.
engine::Color FromColorText(const std::string& text) {
    engine::Color color{1.0f};
    std::sscanf(text.c_str(), "%f,%f,%f,%f", &color.r, &color.g, &color.b, &color.a);
    return color;
}

}  // namespace

SqliteNotificationSchedule::SqliteNotificationSchedule(SqliteDatabase& database,
                                                       const platform::WallClock& clock)
    : database_(database), clock_(clock) {
    Execute(
        "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY NOT NULL, due TEXT NOT NULL, "
        "scheduled_at TEXT NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL, ticker TEXT NOT NULL, "
        "sound INTEGER NOT NULL, vibrate INTEGER NOT NULL, light INTEGER NOT NULL, small_icon TEXT NOT NULL, "
        "small_icon_color TEXT NOT NULL, large_icon TEXT NOT NULL)");
}

// The id is the primary key, so scheduling an id again replaces its whole row, scheduled_at
// included, instead of adding a second one.
void SqliteNotificationSchedule::Schedule(const platform::LocalNotification& notification) {
    // Must come before the statement runs: when batching, this opens the transaction that the
    // insert belongs to.
    database_.BeforeWrite();
    SqliteStatement put(
        database_.Handle(),
        "INSERT OR REPLACE INTO notifications (id, due, scheduled_at, title, text, ticker, sound, "
        "vibrate, light, small_icon, small_icon_color, large_icon) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    put.BindInt64(1, notification.id);
    put.BindText(2, UtcText(notification.due));
    put.BindText(3, UtcText(clock_.Now()));
    put.BindText(4, notification.title);
    put.BindText(5, notification.text);
    put.BindText(6, notification.ticker);
    put.BindInt64(7, notification.sound ? 1 : 0);
    put.BindInt64(8, notification.vibrate ? 1 : 0);
    put.BindInt64(9, notification.light ? 1 : 0);
    put.BindText(10, IconName(notification.smallIcon));
    put.BindText(11, ColorText(notification.smallIconColor));
    put.BindText(12, notification.largeIcon);
    // An insert returns no rows, so SQLITE_DONE is its success result. Ok is tested first, so a
    // statement that is not usable is never stepped.
    if (!put.Ok() || put.Step() != SQLITE_DONE) {
        engine::Log::Error(kLogSource, "cannot record notification " + std::to_string(notification.id) +
                                           ": " + sqlite3_errmsg(database_.Handle()));
    }
}

// Cancelling an id that has no row deletes nothing and still ends in SQLITE_DONE, so it is not an
// error.
void SqliteNotificationSchedule::Cancel(int id) {
    database_.BeforeWrite();
    SqliteStatement remove(database_.Handle(), "DELETE FROM notifications WHERE id = ?1");
    remove.BindInt64(1, id);
    if (!remove.Ok() || remove.Step() != SQLITE_DONE) {
        engine::Log::Error(kLogSource, "cannot cancel notification " + std::to_string(id) + ": " +
                                           sqlite3_errmsg(database_.Handle()));
    }
}

void SqliteNotificationSchedule::CancelAll() {
    database_.BeforeWrite();
    Execute("DELETE FROM notifications");
}

// Rows due in the same second come in id order, which keeps the result stable. An empty table
// gives an empty vector.
std::vector<ScheduledNotification> SqliteNotificationSchedule::Pending() const {
    std::vector<ScheduledNotification> pending;
    SqliteStatement read(
        database_.Handle(),
        "SELECT id, due, scheduled_at, title, text, ticker, sound, vibrate, light, small_icon, "
        "small_icon_color, large_icon FROM notifications ORDER BY due, id");
    while (read.Ok() && read.Step() == SQLITE_ROW) {
        ScheduledNotification row;
        platform::LocalNotification& n = row.notification;
        // Result columns count from 0 while bound parameters count from 1, so each index here is
        // one less than in Schedule. Both follow the column order of their SQL text and must
        // change with it.
        n.id = static_cast<int>(read.ColumnInt64(0));
        n.due = FromUtcText(read.ColumnText(1));
        row.scheduledAt = FromUtcText(read.ColumnText(2));
        n.title = read.ColumnText(3);
        n.text = read.ColumnText(4);
        n.ticker = read.ColumnText(5);
        n.sound = read.ColumnInt64(6) != 0;
        n.vibrate = read.ColumnInt64(7) != 0;
        n.light = read.ColumnInt64(8) != 0;
        n.smallIcon = IconNamed(read.ColumnText(9));
        n.smallIconColor = FromColorText(read.ColumnText(10));
        n.largeIcon = read.ColumnText(11);
        pending.push_back(std::move(row));
    }
    return pending;
}

// For fixed SQL without parameters or result rows. The log keeps the first 40 characters, enough
// to recognise a long CREATE TABLE.
bool SqliteNotificationSchedule::Execute(const char* sql) const {
    if (sqlite3_exec(database_.Handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        engine::Log::Error(kLogSource,
                           std::string(sql).substr(0, 40) + "...: " + sqlite3_errmsg(database_.Handle()));
        return false;
    }
    return true;
}

}  // namespace services
