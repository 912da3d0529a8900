#pragma once
// What a test needs of the machine beyond the build: an OpenGL context (Mesa), a virtual X
// display (Xvfb), xdotool, an SDL driver. On a developer's machine without one, the test is
// skipped and says what is missing. Under CI=true the same lack fails the test: the CI machine
// is set up to have all of them, and a suite that goes green by skipping its render and window
// tests would prove nothing about the window.
//
//     if (testing::SharedGlWindow() == nullptr) {
//         SKIP_OR_FAIL_IN_CI("no OpenGL context on this machine");
//     }
//
// Like GTEST_SKIP it returns from the function it stands in; a fixture's SetUp that calls a
// helper using it checks IsSkipped() || HasFatalFailure() before going on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace support {

// CI=true, as CI services and .ci/run set it ("false", "0" or unset: a developer's run).
inline bool RunsInCi() {
    const char* ci = std::getenv("CI");
    if (ci == nullptr) {
        return false;
    }
    const std::string value = ci;
    return !value.empty() && value != "false" && value != "0";
}

}  // namespace support

// The switch keeps a caller's `else` from binding to the macro's own `if`, as GoogleTest's macros do.
#define SKIP_OR_FAIL_IN_CI(why)                                                                  \
    switch (0)                                                                                   \
    case 0:                                                                                      \
    default:                                                                                     \
        if (const std::string support_missing_ = (why); ::support::RunsInCi())                   \
            GTEST_FAIL() << support_missing_ << " (under CI=true this test must run, not skip)"; \
        else                                                                                     \
            GTEST_SKIP() << support_missing_
