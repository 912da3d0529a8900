#pragma once
// What one skin file of assets/skins says (format in docs/skins.md): the product fields the
// store sells by and the looks the renderer draws. kit::SkinFiles reads them; the store keeps
// its products from them and the renderer draws them as they stand.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kit {

enum class CarStyle { Sedan, Hatchback, Taxi, Pickup, Van, Police, Sport };

// One car model of the level database (by index) as this skin draws it.
struct CarModelLook {
    CarStyle style = CarStyle::Sedan;
    glm::ivec2 footprint{1, 2};                       // cells across × along, as the car model has it
    std::vector<glm::vec3> body{{0.8f, 0.2f, 0.2f}};  // body colours; a car's variant picks one
    glm::vec3 trim{0.16f, 0.16f, 0.18f};              // bumpers, sills, wheel arches
    glm::vec3 glass{0.13f, 0.2f, 0.28f};
    glm::vec3 accent{0.95f, 0.95f, 0.95f};  // stripes, roof signs, light bars
};

struct CarSkinFile {
    int id = 0;
    std::string name;  // "Persian|English", or one plain text for both languages
    int price = 0;
    std::vector<CarModelLook> models;
};

enum class ObstacleKind { Cone, Barrier, Planter, Bollard, RotatingBarrier, Walker };

// The scenery planted outside the road.
enum class PropKind { Trees, Palms, Pines };

// One obstacle model of the level database (by index) as this skin draws it.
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

struct EnvironmentSkinFile {
    int id = 0;
    std::string name;
    int price = 0;
    EnvironmentColors colors{};
    PropKind props = PropKind::Trees;
    std::vector<ObstacleLook> obstacles;
};

}  // namespace kit
