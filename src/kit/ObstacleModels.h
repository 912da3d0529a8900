#pragma once
// One obstacle object of an environment skin, paired index by index with the obstacle models of
// the level database when the object pools are built.

#include <string>

namespace kit {

struct ObstacleModels {
    std::string obstaclePrefab;  // mesh name of the obstacle's 3D object

    const std::string& ObstaclePrefab() const { return obstaclePrefab; }
};

}  // namespace kit
