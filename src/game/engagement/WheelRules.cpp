/*
 * Picks a segment by taking the chances off a draw one by one, and computes the angles at which
 * the wheel stops and its segments stand.
 */
#include "game/engagement/WheelRules.h"

#include <cmath>

namespace game {

float UsableChance(float chance) {
    return std::isnan(chance) || chance < 0.0f ? 0.0f : chance;
}

std::optional<int> ChooseSegment(const std::vector<items>& list, double draw) {
    std::optional<int> lastPossible;
    double rest = draw;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const float chance = UsableChance(list[static_cast<std::size_t>(i)].chance);
        if (chance <= 0.0f) {
            continue;
        }
        lastPossible = i;
        rest -= chance;
        // The comparison is strict: with chances 0.25 and 0.75, a draw of 0.25 leaves 0 after item
        // 0 and so picks item 1.
        if (rest < 0.0) {
            return i;
        }
    }
    return lastPossible;
}

float SpinEndAngle(int index, int jitter) {
    return kSpinBaseDegrees + kSegmentDegrees * static_cast<float>(index + 1) + static_cast<float>(jitter);
}

float SegmentAngle(int index) {
    // The middle of the stopping range 21 + 36·i .. 50 + 36·i, widened to the segment's 36 degrees.
    return 35.5f + kSegmentDegrees * static_cast<float>(index);
}

}  // namespace game
