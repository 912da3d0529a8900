// The country check's answers: ranges of both families, the first match, the loopback default,
// and a table with bad lines that still serves its good ones.

#include "server/CountryTable.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace server {
namespace {

TEST(CountryTable, AnswersTheFirstRangeThatHoldsTheAddress) {
    engine::CaptureLog log;
    CountryTable table("Iran");
    table.Load(
        "# a comment line\n"
        "5.52.0.0/14 Iran   # trailing comment\n"
        "5.52.0.0/16 Elsewhere\n"
        "192.0.2.7 Single\n"
        "2001:db8::/32 Testland\r\n"
        "0.0.0.0/0\n"        // no country
        "300.1.1.1/8 Bad\n"  // no address
        "10.0.0.0/33 Bad\n"  // prefix too long
        "\n",
        "ranges.txt");
    EXPECT_EQ(table.Size(), 4u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ranges.txt:6"));

    struct Case {
        const char* client;
        const char* country;
    };
    for (const Case& c :
         {Case{"5.52.0.1", "Iran"}, Case{"5.55.255.255", "Iran"}, Case{"5.56.0.0", "Unknown"},
          Case{"::ffff:5.53.1.1", "Iran"}, Case{"192.0.2.7", "Single"}, Case{"192.0.2.8", "Unknown"},
          Case{"2001:db8:1::5", "Testland"}, Case{"2001:db9::", "Unknown"}, Case{"127.0.0.1", "Iran"},
          Case{"127.9.9.9", "Iran"}, Case{"::1", "Iran"}, Case{"::ffff:127.0.0.1", "Iran"},
          Case{"not an address", "Unknown"}, Case{"", "Unknown"}}) {
        EXPECT_EQ(table.CountryOf(c.client), c.country) << c.client;
    }
}

TEST(CountryTable, ATableLineForLoopbackOverridesTheDefault) {
    CountryTable table("Iran");
    table.Load("127.0.0.0/8 Testland\n", "t");
    EXPECT_EQ(table.CountryOf("127.0.0.1"), "Testland");
    EXPECT_EQ(table.CountryOf("::1"), "Iran");
}

}  // namespace
}  // namespace server
