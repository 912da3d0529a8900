// The prize wheel's requests as the game sends them (values in double quotes, percent-encoded):
// one row each, quotes taken off, phone numbers never in the log and blanked after retention; each
// on both stores.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/backend/BackendTestServer.h"

namespace server::backend {
namespace {

// The log lines of a server whose handlers run on its own thread.
struct LogLines {
    // Held both by the log callback while it appends and by All() while it reads, since the two
    // run on different threads.
    std::mutex mutex;
    std::vector<std::string> lines;

    std::string All() {
        const std::lock_guard lock(mutex);
        std::string all;
        for (const std::string& line : lines) {
            all += line + "\n";
        }
        // A copy, so callers search the text after the lock is released.
        return all;
    }
};

// The callback holds its own share of `log`, so the lines stay valid for as long as either the
// server or the test still uses them. The retention of 100 is what the clock steps of the blanking
// test are measured against.
BackendOptions Logging(const std::shared_ptr<LogLines>& log) {
    BackendOptions options;
    options.phoneRetentionSeconds = 100;
    options.log = [log](const std::string& line) {
        const std::lock_guard lock(log->mutex);
        log->lines.push_back(line);
    };
    return options;
}

// `phone` goes in unencoded, which is fine for plain digits. %22 is the double quote the game puts
// around each value, and the gift's escapes are UTF-8 bytes that must come back as the text the
// tests compare with.
std::string PrizeQuery(const std::string& phone) {
    return "/spinner/Spin.php?phone=%22" + phone +
           "%22&gift=%22%DA%AF%D9%88%D8%B4%DB%8C%20100%22&game=%22Zelbar%22";
}

class PrizeRoutes : public ::testing::TestWithParam<StoreKind> {};

TEST_P(PrizeRoutes, EachRequestIsARowWithoutItsQuotesAndItsPhoneNeverReachesTheLog) {
    const auto log = std::make_shared<LogLines>();
    BackendTestServer server(GetParam(), Logging(log));
    for (const char* phone : {"09121234567", "09350000001"}) {
        const auto result = server.Get(PrizeQuery(phone));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
    }

    EXPECT_EQ(server.Count("prize_requests"), 2);
    // The WHERE clause is a check too: had the quotes been stored with the number, it would match
    // no row.
    EXPECT_EQ(server.Column("SELECT phone || '|' || gift || '|' || game FROM prize_requests "
                            "WHERE phone = '09121234567'"),
              "09121234567|\u06af\u0648\u0634\u06cc 100|Zelbar");
    // Proves that the log did capture something, so the two absences checked next cannot pass on
    // an empty log. They look for a prefix, which also catches a number logged only in part.
    EXPECT_NE(log->All().find("Zelbar"), std::string::npos) << log->All();
    EXPECT_EQ(log->All().find("0912"), std::string::npos) << log->All();
    EXPECT_EQ(log->All().find("0935"), std::string::npos) << log->All();
}

TEST_P(PrizeRoutes, ARequestLackingAValueIsRefusedWithNothingStoredOrLogged) {
    const auto log = std::make_shared<LogLines>();
    BackendTestServer server(GetParam(), Logging(log));
    // In turn: no `game` at all, a phone that is empty once its quotes are off, and a gift of 300
    // characters.
    for (const std::string& query :
         {std::string("/spinner/Spin.php?phone=%2209121234567%22&gift=%22coin%2010%22"),
          std::string("/spinner/Spin.php?phone=%22%22&gift=%22coin%2010%22&game=%22Zelbar%22"),
          "/spinner/Spin.php?phone=%2209121234567%22&gift=%22" + std::string(300, 'x') +
              "%22&game=%22Zelbar%22"}) {
        const auto result = server.Get(query);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400) << query.substr(0, 80);
    }
    EXPECT_EQ(server.Count("prize_requests"), 0);
    EXPECT_EQ(log->All().find("0912"), std::string::npos) << log->All();
}

TEST_P(PrizeRoutes, APhoneNumberIsBlankedOnceOlderThanTheRetentionAndItsRowStays) {
    BackendTestServer server(GetParam(), Logging(std::make_shared<LogLines>()));
    ASSERT_EQ(server.Get(PrizeQuery("09120000001"))->status, 200);
    // The requests come at 0, 50 and 110 on the moved clock. At the last, the first number is 110
    // old, past the retention of 100, while the second is only 60 old and must stay.
    server.AdvanceClock(50);
    ASSERT_EQ(server.Get(PrizeQuery("09120000002"))->status, 200);
    server.AdvanceClock(60);
    ASSERT_EQ(server.Get(PrizeQuery("09120000003"))->status, 200);

    EXPECT_EQ(server.Count("prize_requests"), 3);
    EXPECT_EQ(server.Count("prize_requests WHERE phone IS NULL"), 1);
    EXPECT_EQ(server.Count("prize_requests WHERE phone = '09120000001'"), 0);
    EXPECT_EQ(server.Count("prize_requests WHERE phone = '09120000002'"), 1);
    // Finding the gift through the NULL phone shows that the number alone was cleared.
    EXPECT_EQ(server.Column("SELECT gift FROM prize_requests WHERE phone IS NULL"),
              "\u06af\u0648\u0634\u06cc 100");
}

INSTANTIATE_TEST_SUITE_P(BothStores, PrizeRoutes, ::testing::ValuesIn(kBothStores), StoreKindName);

}  // namespace
}  // namespace server::backend
