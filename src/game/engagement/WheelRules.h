#pragma once
// The prize wheel's arithmetic, apart from its scene: which segment a draw picks and where the
// wheel stops for it.
//
// The choice walks the items in order, taking away each one's chance from the draw until the draw
// falls below 0: item i wins exactly when the draw lies in [sum of the chances before it, that sum
// plus its own chance). The chances are not rescaled by their sum. A chance below 0 or not a number
// counts as 0 (UsableChance), so such an item is never chosen; a draw at or past the sum (a list
// whose chances add up to less than 1) goes to the last item with a chance above 0.
//
// Every segment spans 36 degrees: choosing segment i ends the wheel's face angle at
// 3585 + 36·(i + 1) + c degrees for c from 0 to 29, i.e. between 21 + 36·i and 50 + 36·i modulo
// 360, after ten whole turns. The segments stand on the wheel at SegmentAngle(i), so that the one
// chosen lies under the pointer at the top when the wheel stops.

#include <optional>
#include <vector>

#include "game/engagement/items.h"

namespace game {

inline constexpr int kWheelSegments = 10;
inline constexpr float kSegmentDegrees = 36.0f;
inline constexpr float kSpinBaseDegrees = 3585.0f;
inline constexpr int kSpinJitterDegrees = 30;  // c is drawn from 0 to 29

float UsableChance(float chance);

// The index of the item a draw in [0, 1) picks; none when no item has a chance above 0.
std::optional<int> ChooseSegment(const std::vector<items>& list, double draw);

// The face angle at which a spin that chose `index` ends, `jitter` from 0 to 29.
float SpinEndAngle(int index, int jitter);

// Where the centre of segment `index` stands on the wheel, in degrees clockwise from the pointer
// while the wheel's face angle is 0; a face angle of `a` turns it a degrees anticlockwise.
float SegmentAngle(int index);

}  // namespace game
