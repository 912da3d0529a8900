#pragma once
// How a part of a model is painted: its colour and how it takes the light.

#include <glm/vec3.hpp>

namespace render {

struct Surface {
    glm::vec3 color{1.0f};
    float gloss = 0.0f;     // 0 matte … 1 lacquer or glass
    float emission = 0.0f;  // 0 lit by the scene … 1 glows in its own colour

    static Surface Matte(glm::vec3 c) { return {c, 0.0f, 0.0f}; }
    static Surface Glossy(glm::vec3 c, float g = 0.6f) { return {c, g, 0.0f}; }
    static Surface Glowing(glm::vec3 c, float e = 0.8f) { return {c, 0.2f, e}; }
};

}  // namespace render
