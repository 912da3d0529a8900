/*
 * Checks the easing curves at their start, middle and end, the conversion between curves and
 * names, and the clamping of input outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Ease.h"

namespace engine {
namespace {

struct Midpoint {
    Ease ease;
    // The curve's value at t = 0.5: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it, 1 - 0.25
    // = 0.75. InBack is negative there because it first pulls back below zero.
    float atHalf;
};

TEST(Ease, EveryCurveRunsFromZeroToOneThroughItsMidpoint) {
    const Midpoint curves[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},  {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},  {Ease::InQuart, 0.0625f},    {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},
    };
    for (const Midpoint& curve : curves) {
        SCOPED_TRACE(EaseName(curve.ease));
        EXPECT_NEAR(Evaluate(curve.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(curve.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(curve.ease, 0.5f), curve.atHalf, 1e-5f);
        EXPECT_EQ(EaseFromName(EaseName(curve.ease)), curve.ease);
    }
}

TEST(Ease, BackOutOvershootsByTheStandardAmountAndInputIsClamped) {
    float peak = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        peak = std::max(peak, Evaluate(Ease::OutBack, static_cast<float>(i) / 1000.0f));
    }
    EXPECT_NEAR(peak, 1.1f, 0.002f);  // the 1.70158 constant is chosen for a 10% overshoot
    // Unclamped, squaring would give 4 here and 1 for the input of -1 below.
    EXPECT_EQ(Evaluate(Ease::InQuad, 2.0f), 1.0f);
    EXPECT_EQ(Evaluate(Ease::InQuad, -1.0f), 0.0f);
    EXPECT_FALSE(EaseFromName("outback").has_value());
}

}  // namespace
}  // namespace engine
