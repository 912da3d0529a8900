/*
 * Looks up an obstacle model's own motion, giving None for any index the motion list lacks.
 */
#include "kit/EnvironmentSkinProduct.h"

namespace kit {

ObstacleMotion EnvironmentSkinProduct::MotionOf(int obstacleModel) const {
    if (obstacleModel < 0 || static_cast<std::size_t>(obstacleModel) >= obstacleMotions.size()) {
        return ObstacleMotion::None;
    }
    return obstacleMotions[static_cast<std::size_t>(obstacleModel)];
}

}  // namespace kit
