#pragma once
// Where the 3D view looks from, and the matrices that follow. The world is left-handed (x
// right, y up, z forward); looking down with +z toward the top of the screen keeps screen
// right along +x.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace render {

struct RenderCamera {
    glm::vec3 eye{0.0f, 10.0f, -6.0f};
    glm::vec3 target{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float fovYDegrees = 40.0f;
    float nearPlane = 0.1f;
    float farPlane = 100.0f;

    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;
};

}  // namespace render
