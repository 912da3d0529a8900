// The wheel's arithmetic: which segment a draw picks, and that the wheel stops with the picked
// segment under the pointer.

#include "game/engagement/WheelRules.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/UrlQuery.h"

namespace game {
namespace {

std::vector<items> WithChances(const std::vector<float>& chances) {
    std::vector<items> list;
    for (const float chance : chances) {
        items item;
        item.chance = chance;
        list.push_back(item);
    }
    return list;
}

TEST(WheelRules, ADrawPicksTheSegmentWhoseShareOfTheChancesItFallsIn) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<float> chances;
        double draw;
        std::optional<int> chosen;
    };
    const std::vector<Case> cases = {
        {{0.5f, 0.3f, 0.2f}, 0.55, 1},
        {{0.5f, 0.3f, 0.2f}, 0.0, 0},
        {{0.5f, 0.3f, 0.2f}, 0.5, 1},  // a share's lower end belongs to it
        {{0.5f, 0.3f, 0.2f}, 0.999, 2},
        {{0.0f, 0.6f, 0.4f}, 0.0, 1},  // a draw of 0 skips a segment with no chance
        {{0.25f, 0.0f, 0.75f}, 0.25, 2},
        {{0.5f, -2.0f, 0.5f}, 0.6, 2},  // a negative chance counts as 0, it does not widen the next
        {{kNaN, 0.5f, 0.5f}, 0.1, 1},
        {{0.2f, 0.3f, 0.0f}, 0.9, 1},  // past the sum: the last segment that can win
        {{0.0f, kNaN, -1.0f}, 0.3, std::nullopt},
        {{}, 0.3, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "draw " << c.draw << ", " << c.chances.size() << " chances");
        EXPECT_EQ(ChooseSegment(WithChances(c.chances), c.draw), c.chosen);
    }
}

TEST(WheelRules, EverySpinStopsWithItsSegmentUnderThePointer) {
    EXPECT_EQ(SpinEndAngle(1, 0), 3585.0f + 72.0f);
    for (int segment = 0; segment < kWheelSegments; ++segment) {
        for (const int jitter : {0, 29}) {
            SCOPED_TRACE(::testing::Message() << "segment " << segment << ", jitter " << jitter);
            const float end = SpinEndAngle(segment, jitter);
            EXPECT_GE(end, 3600.0f) << "ten whole turns at least";
            // Where the segment stands once the wheel is turned, from the pointer: inside its half span.
            float offset = std::fmod(SegmentAngle(segment) - end, 360.0f);
            offset = offset > 180.0f ? offset - 360.0f : (offset < -180.0f ? offset + 360.0f : offset);
            EXPECT_LE(std::abs(offset), kSegmentDegrees / 2.0f);
        }
    }
}

TEST(UrlQuery, ValuesArePercentEncodedAsQueryComponents) {
    EXPECT_EQ(platform::PercentEncoded("az-09._~"), "az-09._~");
    EXPECT_EQ(platform::PercentEncoded("\"a b&c=d#e+f/\""), "%22a%20b%26c%3Dd%23e%2Bf%2F%22");
    EXPECT_EQ(platform::PercentEncoded("سکه"), "%D8%B3%DA%A9%D9%87");
    EXPECT_EQ(platform::WithQuery("https://h/p", {{"a", "1"}, {"b", "x y"}}), "https://h/p?a=1&b=x%20y");
    EXPECT_EQ(platform::WithQuery("https://h/p?k=v", {{"a", "1"}}), "https://h/p?k=v&a=1");
}

}  // namespace
}  // namespace game
