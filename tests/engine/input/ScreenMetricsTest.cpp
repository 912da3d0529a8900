// Screen pixels (origin lower-left, y up) to the window units pointer events come in (origin
// top-left, y down, each unit several pixels on a high-DPI screen): what tests and bug reports
// use to aim a real pointer at what the game placed.

#include <gtest/gtest.h>

#include "engine/input/ScreenMetrics.h"

namespace engine {
namespace {

TEST(ScreenMetrics, ScreenPointsBecomeWindowPointsFromTheTopLeft) {
    ScreenMetrics screen;
    screen.SetSize(1080, 1920);
    const struct {
        float pixelsPerPoint;
        Vector2 screen;
        Vector2 window;
    } cases[] = {
        {1.0f, {0.0f, 0.0f}, {0.0f, 1920.0f}},      // the lower-left corner
        {1.0f, {100.0f, 1920.0f}, {100.0f, 0.0f}},  // the top edge
        {2.0f, {1080.0f, 0.0f}, {540.0f, 960.0f}},  // a 540 x 960 window on a high-DPI screen
        {2.0f, {300.0f, 1500.0f}, {150.0f, 210.0f}},
        {0.0f, {10.0f, 1910.0f}, {10.0f, 10.0f}},  // a factor that is not positive stays one
    };
    for (const auto& c : cases) {
        screen.SetPixelsPerPoint(c.pixelsPerPoint);
        EXPECT_EQ(screen.ToWindowPoint(c.screen), c.window) << c.pixelsPerPoint;
    }
}

}  // namespace
}  // namespace engine
