/*
 * Places a tilted perspective camera so that a lot with its curbs and road fits the viewport: it
 * works out the distance the width needs and the one the depth needs, and takes the larger.
 */
#include "render/LotCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "render/art/LotArt.h"

namespace render {
namespace {

constexpr float kPitchDegrees = 58.0f;  // down from the horizon
constexpr float kFovYDegrees = 36.0f;

}  // namespace

RenderCamera FrameLot(glm::ivec2 lotSize, float aspect) {
    RenderCamera camera;
    camera.fovYDegrees = kFovYDegrees;
    const float width = static_cast<float>(lotSize.x) + 2.0f * (kCurbWidth + 0.5f * kRoadWidth) + 0.4f;
    const float depth = static_cast<float>(lotSize.y) + 2.0f * (kCurbWidth + kRoadWidth);
    // The horizontal half angle follows from the vertical one through its tangent: at an aspect of
    // 0.5, tan(18 degrees) = 0.325 becomes 0.162, about 9.2 degrees.
    const float halfFovX = std::atan(std::tan(glm::radians(kFovYDegrees) * 0.5f) * aspect);
    const float halfFovY = glm::radians(kFovYDegrees) * 0.5f;
    // Far enough back that the road-to-road width fits across and the lot's depth fits down.
    const float distance =
        std::max(0.5f * width / std::tan(halfFovX),
                 0.5f * depth * std::sin(glm::radians(kPitchDegrees)) / std::tan(halfFovY) + 2.0f);
    camera.target = {0.5f * static_cast<float>(lotSize.x), 0.0f, 0.5f * static_cast<float>(lotSize.y) - 0.3f};
    const float pitch = glm::radians(kPitchDegrees);
    camera.eye = camera.target + glm::vec3(0.0f, std::sin(pitch), -std::cos(pitch)) * distance;
    // Both planes move with the distance: at 50 they lie at 20 and 90. A perspective needs a near
    // plane above zero, hence the floor of 0.1.
    camera.nearPlane = std::max(0.1f, distance - 30.0f);
    camera.farPlane = distance + 40.0f;
    return camera;
}

}  // namespace render
