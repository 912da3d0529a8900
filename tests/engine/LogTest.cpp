/*
 * Checks that a CaptureLog collects the lines logged while it is the innermost one alive, and that
 * ending an inner capture hands later lines back to the outer one.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, CaptureKeepsLinesAndRestoresThePreviousSink) {
    CaptureLog outer;
    {
        CaptureLog inner;
        Log::Error("Store", "database moved aside");
        EXPECT_TRUE(inner.Contains(LogLevel::Error, "moved aside"));
        EXPECT_FALSE(inner.Contains(LogLevel::Info, "moved aside"));
    }
    Log::Info("Game", "after");
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].source, "Game");
    EXPECT_EQ(outer.Count(LogLevel::Info), 1);
}

}  // namespace
}  // namespace engine
