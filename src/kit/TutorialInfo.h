#pragma once
// The swipe tutorial of one level: which car to swipe at each step and which way.
//
// A step's `carId` is the car's index in the level's car array (the spawner's list as the level
// starts, before any car has left: the tutorial resolves every step to its car when it begins).
// A direction is the way the finger goes on the screen; screen up is toward grid row 0.

#include <cstdint>
#include <vector>

#include "kit/Level.h"

namespace kit {

enum class SwipeDirection { Left = 0, Top = 1, Right = 2, Down = 3 };

// "Left", "Top", "Right", "Down": the names the tutorial asset uses.
const char* ToString(SwipeDirection direction);

class TutorialInfo {
public:
    struct TutorialStep {
        std::int32_t carId = 0;
        SwipeDirection direction = SwipeDirection::Left;

        friend bool operator==(const TutorialStep&, const TutorialStep&) = default;
    };

    // `level` is a level of the database the tutorial was loaded against, and `levelId` its index.
    TutorialInfo(const kit::Level& level, int levelId, std::vector<TutorialStep> steps);

    const kit::Level& level() const { return *level_; }
    int LevelId() const { return levelId_; }
    const std::vector<TutorialStep>& steps() const { return steps_; }

    int StepsCount() const { return static_cast<int>(steps_.size()); }
    // A copy of the step at `index`, which must lie in the list.
    TutorialStep GetStep(int index) const;

private:
    const kit::Level* level_;
    int levelId_;
    std::vector<TutorialStep> steps_;
};

}  // namespace kit
