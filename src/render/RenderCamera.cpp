/*
 * Builds the view and projection matrices for a left-handed world, with depth from -1 to 1 as
 * OpenGL expects by default.
 */
#include "render/RenderCamera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace render {

glm::mat4 RenderCamera::View() const {
    return glm::lookAtLH(eye, target, up);
}

glm::mat4 RenderCamera::Projection(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
}

}  // namespace render
