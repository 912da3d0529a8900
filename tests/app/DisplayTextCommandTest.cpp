/*
 * Runs the display-text command inside the test process from the words a user would type, and
 * checks its printed code points, its status and its logged error.
 */
#include "app/DisplayTextCommand.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

namespace app {
namespace {

std::string RunCommand(const std::vector<std::string>& arguments, int& status) {
    const ParseResult parsed = ParseCommandLine(arguments);
    EXPECT_EQ(parsed.error, "");
    // Capture starts after parsing, so the returned text is the command's output alone.
    testing::internal::CaptureStdout();
    status = RunDisplayText(parsed.line);
    return testing::internal::GetCapturedStdout();
}

TEST(DisplayTextCommand, PrintsTheDisplayedCodePoints) {
    int status = -1;
    // Persian takes the part before "|" and English the part after. Code points come out in visual
    // order, left to right: the digit as U+0665, the space, then the lam-alef ligature U+FEFB.
    EXPECT_EQ(RunCommand({"--display-text", "لا 5|No", "--lang", "fa"}, status), "U+0665 U+0020 U+FEFB\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RunCommand({"--display-text", "لا 5|No", "--lang", "en"}, status), "U+004E U+006F\n");
    EXPECT_EQ(RunCommand({"--display-text", "سلام سلام", "--lang", "fa", "--width", "100"}, status),
              "U+0020 U+FEE1 U+FEFC U+FEB3 U+000A U+FEE1 U+FEFC U+FEB3\n");
    EXPECT_EQ(RunCommand({"--display-text", "", "--lang", "fa"}, status), "\n");
    EXPECT_EQ(status, 0);
}

TEST(DisplayTextCommand, AMissingFontFailsWithAnError) {
    engine::CaptureLog log;
    int status = 0;
    EXPECT_EQ(RunCommand({"--display-text", "x", "--assets-dir", "/nonexistent"}, status), "");
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot load font"));
}

}  // namespace
}  // namespace app
