/*
 * Names swipe directions and hands out tutorial steps by index; a tutorial keeps only the address
 * of its level, so that level must stay alive and in place while the tutorial is used.
 */
#include "kit/TutorialInfo.h"

#include <cassert>
#include <utility>

namespace kit {

const char* ToString(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Left:
            return "Left";
        case SwipeDirection::Top:
            return "Top";
        case SwipeDirection::Right:
            return "Right";
        case SwipeDirection::Down:
            return "Down";
    }
    // Reached when the value is none of the enumerators, as after a cast from an integer.
    return "?";
}

TutorialInfo::TutorialInfo(const kit::Level& level, int levelId, std::vector<TutorialStep> steps)
    : level_(&level), levelId_(levelId), steps_(std::move(steps)) {}

TutorialInfo::TutorialStep TutorialInfo::GetStep(int index) const {
    assert(index >= 0 && index < StepsCount() && "tutorial step index outside the tutorial");
    return steps_[static_cast<std::size_t>(index)];
}

}  // namespace kit
