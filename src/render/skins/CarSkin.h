#pragma once
// The look of one car skin: for every car model of the level database (by index) the body
// style it is drawn in and its colours. Loaded from assets/skins (format in docs/skins.md).

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace render {

enum class CarStyle { Sedan, Hatchback, Taxi, Pickup, Van, Police, Sport };

struct CarModelLook {
    CarStyle style = CarStyle::Sedan;
    glm::ivec2 footprint{1, 2};                       // cells across × along, as the car model has it
    std::vector<glm::vec3> body{{0.8f, 0.2f, 0.2f}};  // body colours; a car's variant picks one
    glm::vec3 trim{0.16f, 0.16f, 0.18f};              // bumpers, sills, wheel arches
    glm::vec3 glass{0.13f, 0.2f, 0.28f};
    glm::vec3 accent{0.95f, 0.95f, 0.95f};  // stripes, roof signs, light bars
};

struct CarSkin {
    int id = 0;
    std::string name;
    int price = 0;
    std::vector<CarModelLook> models;
};

}  // namespace render
