#pragma once
// One environment skin of the store: its name and price, and for every obstacle model of the
// level database (paired by position) the object the pools copy for it, with the way that
// object moves by itself, if it does.

#include <string>
#include <vector>

#include "kit/ObstacleModels.h"

namespace kit {

// How an obstacle animates itself while it stands on the lot. It never leaves its footprint:
// the arm of a turning barrier is shorter than the footprint's narrow side, and a pacing figure
// walks up and down well inside its own cell.
enum class ObstacleMotion {
    None,
    Spin,  // turns about its centre (a barrier arm)
    Pace,  // walks to and fro along the footprint's long side (a figure)
};

struct EnvironmentSkinProduct {
    int id = 0;
    std::string name;
    int price = 0;
    // Element i is the object of obstacle model i; its prefab is a mesh id
    // ("obstacle:<skin id>:<i>").
    std::vector<ObstacleModels> obstacleModels;
    // Parallel to obstacleModels; a missing entry means None.
    std::vector<ObstacleMotion> obstacleMotions;

    ObstacleMotion MotionOf(int obstacleModel) const;
};

}  // namespace kit
