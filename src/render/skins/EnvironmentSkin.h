#pragma once
// The look of one environment skin: the lot, its lines, the road around it, the scenery, and
// for every obstacle model of the level database (by index) the kind of object drawn for it.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace render {

enum class ObstacleKind { Cone, Barrier, Planter, Bollard, RotatingBarrier, Walker };

// The scenery planted outside the road.
enum class PropKind { Trees, Palms, Pines };

struct ObstacleLook {
    ObstacleKind kind = ObstacleKind::Cone;
    glm::ivec2 footprint{1, 1};
    glm::vec3 color{0.95f, 0.45f, 0.1f};
    glm::vec3 accent{0.97f, 0.97f, 0.97f};
};

struct EnvironmentColors {
    glm::vec3 background{0.56f, 0.78f, 0.86f};  // clear colour beyond the ground
    glm::vec3 ground{0.45f, 0.7f, 0.36f};       // around the road
    glm::vec3 lot{0.5f, 0.52f, 0.56f};
    glm::vec3 lines{0.95f, 0.95f, 0.92f};
    glm::vec3 road{0.24f, 0.25f, 0.28f};
    glm::vec3 roadMarks{0.98f, 0.84f, 0.3f};
    glm::vec3 curb{0.82f, 0.82f, 0.8f};
    glm::vec3 foliage{0.25f, 0.55f, 0.25f};
    glm::vec3 trunk{0.45f, 0.3f, 0.2f};
};

struct EnvironmentSkin {
    int id = 0;
    std::string name;
    int price = 0;
    EnvironmentColors colors;
    PropKind props = PropKind::Trees;
    std::vector<ObstacleLook> obstacles;
};

}  // namespace render
