/*
 * Builds view and projection matrices, then uses their product forward to put world points on the
 * screen and inverted to turn screen points into rays.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Transform.h"

namespace engine {

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Vector3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClipPlane,
                                 farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint, const Vector2& screenSize) const {
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    const Matrix4 inverse = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    // Pixels become -1..1: x = 600 on a screen 800 wide gives 0.75 * 2 - 1 = 0.5.
    const Vector2 ndc = screenPoint / glm::max(screenSize, Vector2(1.0f)) * 2.0f - 1.0f;
    const Vector4 nearPoint = inverse * Vector4(ndc, -1.0f, 1.0f);
    const Vector4 farPoint = inverse * Vector4(ndc, 1.0f, 1.0f);
    const Vector3 from = Vector3(nearPoint) / nearPoint.w;
    const Vector3 to = Vector3(farPoint) / farPoint.w;
    // The ray starts on the near plane, not at the eye, so hit distances count from there.
    return Ray(from, to - from);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint, const Vector2& screenSize) const {
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    const Vector4 view = ViewMatrix() * Vector4(worldPoint, 1.0f);
    const Vector4 clip = ProjectionMatrix(aspect) * view;
    // Behind the camera w is negative and x and y come out mirrored, so callers need z to tell.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const Vector2 ndc = Vector2(clip) / w;
    return {(ndc * 0.5f + 0.5f) * screenSize, view.z};
}

}  // namespace engine
