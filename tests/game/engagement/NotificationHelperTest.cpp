// The reminder notifications of the real scene, recorded by the desktop schedule: the whole set
// again one second after every start and at every language choice, due that many days from the
// moment on the wall clock, in the language selected then.

#include "game/engagement/NotificationHelper.h"

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/hud/HudFixture.h"
#include "services/SqliteDatabase.h"
#include "services/SqliteNotificationSchedule.h"
#include "services/TempDirectory.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using platform::LanguageType;
using platform::WallTime;

// The fixture gives the session a wall clock that a test sets by hand and a schedule whose rows it
// can read back. Two times are at work: the one-second wait after a start runs on the runtime's
// time, while due times are counted from the wall clock, so tests move the two separately. The
// rows are reduced to titles and due times and compared with the scene's expected set.
class FixedWallClock final : public platform::WallClock {
public:
    WallTime Now() const override { return now; }
    // Stands still until a test assigns it, which lets due times be compared for equality.
    WallTime now{};
};

// 2026-12-21 is a Monday.
WallTime MondayAtTen() {
    // sys_days carries no time zone, so this is ten o'clock UTC on whatever machine the test runs.
    return std::chrono::sys_days{std::chrono::year{2026} / 12 / 21} + 10h;
}

class NotificationHelperTest : public testing::HudFixture {
protected:
    NotificationHelperTest() : database_(folder_.Path()) {
        // The clock goes in before the schedule, which is built on a reference to it. The cast is
        // valid because the service returned is the one just handed over.
        clock_ = &static_cast<FixedWallClock&>(
            runtime_.services().Add<platform::WallClock>(std::make_unique<FixedWallClock>()));
        clock_->now = MondayAtTen();
        schedule_ = &static_cast<services::SqliteNotificationSchedule&>(
            runtime_.services().Add<platform::LocalNotifications>(
                std::make_unique<services::SqliteNotificationSchedule>(database_, *clock_)));
    }

    std::vector<services::ScheduledNotification> Pending() const { return schedule_->Pending(); }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& row : Pending()) {
            titles.push_back(row.notification.title);
        }
        return titles;
    }
    // Keeps the order of Pending, as Titles does, so the same position in both lists is the same
    // reminder.
    std::vector<WallTime> Dues() const {
        std::vector<WallTime> dues;
        for (const auto& row : Pending()) {
            dues.push_back(row.notification.due);
        }
        return dues;
    }
    // What the scene's set must be due at, scheduled at `from`: 1, 3 and 7 days later.
    static std::vector<WallTime> SetDueFrom(WallTime from) { return {from + 24h, from + 72h, from + 168h}; }

    // Declared before the database, which opens in this folder; destruction runs in reverse, so
    // the database is closed before the folder goes.
    services::TempDirectory folder_;
    services::SqliteDatabase database_;
    FixedWallClock* clock_ = nullptr;
    services::SqliteNotificationSchedule* schedule_ = nullptr;
};

// In due order: the first title belongs to the reminder after 1 day, the second to 3 days, the
// third to 7.
const std::vector<std::string> kPersianTitles = {"ماشین‌ها منتظرند!",
                                                 "یک مرحله‌ی تازه", "دلمان برایت تنگ شده"};
const std::vector<std::string> kEnglishTitles = {"The cars are waiting!", "A new level is ready",
                                                 "We miss you"};

TEST_F(NotificationHelperTest, EveryStartReplacesTheSetOneSecondLater) {
    runtime_.advance(0.9);
    EXPECT_TRUE(Pending().empty()) << "not before a second has passed";
    // Takes the runtime to 1.1 seconds, just past the wait. The wall clock has not moved, so the
    // set still counts from Monday at ten.
    runtime_.advance(0.2);
    EXPECT_EQ(Dues(), SetDueFrom(MondayAtTen()));
    EXPECT_EQ(Titles(), kPersianTitles);

    // Back on Tuesday: the reminders count from then, and none of Monday's is left.
    session_.Close();
    // Moved while the session is closed, so the next start schedules from Tuesday: Wednesday,
    // Friday and the Tuesday after. A leftover of Monday's set would make the list longer than
    // three and fail the comparison.
    clock_->now = MondayAtTen() + 24h;
    session_.Start();
    runtime_.advance(1.1);
    EXPECT_EQ(Dues(), SetDueFrom(MondayAtTen() + 24h));

    const std::vector<services::ScheduledNotification> pending = Pending();
    // A repeated identifier would collapse here and leave the set smaller than the list of rows.
    std::set<int> ids;
    for (const auto& row : pending) {
        EXPECT_GE(row.notification.id, 0);
        ids.insert(row.notification.id);
        EXPECT_EQ(row.scheduledAt, MondayAtTen() + 24h);
    }
    EXPECT_EQ(ids.size(), pending.size()) << "each reminder draws its own identifier";
}

TEST_F(NotificationHelperTest, ALanguageChoiceReschedulesInThatLanguage) {
    runtime_.advance(1.1);
    ASSERT_EQ(Titles(), kPersianTitles);

    clock_->now = MondayAtTen() + 5h;
    // No frame is advanced before the checks, so the rescheduling has to happen inside the click
    // itself.
    languagePopup->onEnClick();
    EXPECT_EQ(Titles(), kEnglishTitles) << "at the choice, before the scene reloads";
    EXPECT_EQ(Dues(), SetDueFrom(MondayAtTen() + 5h));
    EXPECT_EQ(Pending()[0].notification.text, "The lot is jammed. Come and clear the way.");

    // Long enough for the scene to reload and for the new start's one-second wait to pass; the
    // second build proves that the reload took place.
    runtime_.advance(1.2);
    ASSERT_EQ(builds_, 2);
    EXPECT_EQ(Titles(), kEnglishTitles) << "the reloaded scene's start schedules them again";

    clock_->now = MondayAtTen() + 6h;
    languagePopup->onFaClick();
    EXPECT_EQ(Titles(), kPersianTitles);
    EXPECT_EQ(Dues(), SetDueFrom(MondayAtTen() + 6h));
}

TEST_F(NotificationHelperTest, AMessageIsHandedOnWithItsOptions) {
    runtime_.advance(1.1);
    NotificationHelper& helper = *NotificationHelper::instance;
    // With test mode on, the delay counts in minutes. The message below sets no delay of its own,
    // and its default comes out as 2 minutes.
    helper.TestMode = true;
    NotifMessage message;
    message.Title = "سلام";
    message.EnTitle = "Hello";
    message.Text = "متن";
    message.EnText = "Body";
    message.SmallIcon = platform::NotificationIcon::Bell;
    message.SmallIconColor = {1.0f, 0.5f, 0.25f, 1.0f};
    message.Sound = true;
    message.Vibrate = false;
    message.Light = true;
    message.UseAppIcon = false;
    helper.Messages = {message};
    // Called directly, so there is no one-second wait: the single message replaces the scene's
    // three at once.
    helper.SetupNotifications();

    const std::vector<services::ScheduledNotification> pending = Pending();
    ASSERT_EQ(pending.size(), 1u) << "the old set is cancelled first";
    const platform::LocalNotification& sent = pending[0].notification;
    EXPECT_EQ(sent.due, MondayAtTen() + 2min) << "test mode counts minutes";
    // The language is still Persian, so Title and Text are sent and the English pair is left out.
    EXPECT_EQ(sent.title, "سلام");
    EXPECT_EQ(sent.text, "متن");
    // The message sets no ticker, so this is a default text.
    EXPECT_EQ(sent.ticker, "Ticker");
    EXPECT_EQ(sent.smallIcon, platform::NotificationIcon::Bell);
    EXPECT_EQ(sent.smallIconColor, engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_TRUE(sent.sound);
    EXPECT_FALSE(sent.vibrate);
    EXPECT_TRUE(sent.light);
    EXPECT_EQ(sent.largeIcon, "") << "no app icon";

    helper.Messages.clear();
    helper.SetupNotifications();
    EXPECT_TRUE(Pending().empty()) << "an empty set only cancels";
}

TEST_F(NotificationHelperTest, WithoutNotificationsARunSaysSoOnce) {
    // Removed before the first second is over, so both the delayed run and the direct call below
    // find no service, yet only one warning is expected from the two.
    runtime_.services().Remove<platform::LocalNotifications>();
    runtime_.advance(1.1);
    NotificationHelper::instance->SetupNotifications();
    int warnings = 0;
    for (const engine::LogLine& line : log_.Lines()) {
        // Filters by source and level, so warnings from other parts of the scene do not count.
        warnings += line.source == "NotificationHelper" && line.level == engine::LogLevel::Warning ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace game
