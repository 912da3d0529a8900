// The per-client limit: a burst of the limit, then refusals until time refills the bucket, and
// one client's burst never costs another.

#include "server/RateLimiter.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiter, AllowsABurstOfTheLimitThenRefillsWithTime) {
    RateLimiter limiter(4);
    const auto start = RateLimiter::Clock::now();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(limiter.Allow("a", start)) << i;
    }
    EXPECT_FALSE(limiter.Allow("a", start));
    EXPECT_TRUE(limiter.Allow("b", start)) << "another client paid for the first one's burst";
    EXPECT_FALSE(limiter.Allow("a", start + 200ms));
    EXPECT_TRUE(limiter.Allow("a", start + 260ms));
    EXPECT_FALSE(limiter.Allow("a", start + 260ms));
    // A long pause refills no more than the burst.
    const auto later = start + 1h;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(limiter.Allow("a", later)) << i;
    }
    EXPECT_FALSE(limiter.Allow("a", later));
}

TEST(RateLimiter, ZeroIsNoLimit) {
    RateLimiter limiter(0);
    const auto now = RateLimiter::Clock::now();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(limiter.Allow("a", now));
    }
}

}  // namespace
}  // namespace server
