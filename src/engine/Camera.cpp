/*
 * Works out the camera's matrices and converts between world points and screen pixels.
 * WorldToScreenPoint applies ViewMatrix, then ProjectionMatrix, then scales to pixels, and
 * WorldBoxToScreenRect relies on it for each corner. ScreenPointToRay undoes the same steps by
 * hand instead of inverting the matrices, so a change to either projection must be made in both
 * places. Nothing is cached: size and placement are read afresh at each call.
 */
#include "engine/Camera.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/ScreenMetrics.h"

namespace engine {

Camera* Camera::Main(const Scene& scene) {
    for (GameObject* root : scene.RootObjects()) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
            // GetComponentsInChildren has skipped inactive objects already; this check also drops
            // a disabled camera on an active one.
            if (camera->isActiveAndEnabled() && camera->gameObject().CompareTag(kMainCameraTag)) {
                return camera;
            }
        }
    }
    return nullptr;
}

void Camera::SetPixelSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Camera", "ignored a pixel size of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " for " + gameObject().name());
        return;
    }
    pinnedSize_ = glm::ivec2(width, height);
}

float Camera::aspect() const {
    // Floats matter here: 540 / 960 is 0.5625, but would be 0 in integers.
    const Vector2 size = PixelSizeF();
    return size.x / size.y;
}

glm::ivec2 Camera::PixelSize() const {
    // A pinned size wins over the screen, and nothing in this class clears it again.
    if (pinnedSize_) {
        return *pinnedSize_;
    }
    if (const ScreenMetrics* screen = runtime().services().Get<ScreenMetrics>()) {
        return {screen->width(), screen->height()};
    }
    return {kDefaultPixelWidth, kDefaultPixelHeight};
}

Matrix4 Camera::ViewMatrix() const {
    // The inverse of the camera's placement, leaving out scale as cameras do.
    const Transform& placed = transform();
    // The conjugate equals the inverse only for a unit quaternion. The translation, on the right,
    // applies first, so the turn is about the camera itself.
    return glm::mat4_cast(glm::conjugate(placed.Rotation())) *
           glm::translate(Matrix4(1.0f), -placed.Position());
}

Matrix4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        // A half height of 5 at 540 x 960 gives a half width of 2.8125.
        const float halfWidth = orthographicSize * aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                               farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector4 view = ViewMatrix() * Vector4(worldPoint, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    // A point in the camera's own plane has no projection; keep the division finite.
    constexpr float kTiny = 1e-12f;
    const float w = std::abs(clip.w) > kTiny ? clip.w : std::copysign(kTiny, clip.w);
    const Vector2 size = PixelSizeF();
    // Maps -1..1 to pixels: 0.5 across a width of 540 gives (0.25 + 0.5) * 540 = 405. The depth
    // comes from view space, since clip depth is not in world units.
    return {(clip.x / w * 0.5f + 0.5f) * size.x, (clip.y / w * 0.5f + 0.5f) * size.y, view.z};
}

std::optional<Rect> Camera::WorldBoxToScreenRect(const Bounds& box) const {
    // The limits start inside out, so the first corner replaces both.
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the number picks one axis: corner 5 (binary 101) is max x, min y, max z.
        const Vector3 world((corner & 1) != 0 ? box.max.x : box.min.x,
                            (corner & 2) != 0 ? box.max.y : box.min.y,
                            (corner & 4) != 0 ? box.max.z : box.min.z);
        const Vector3 point = WorldToScreenPoint(world);
        // One corner at or behind the camera's plane rejects the whole box, as its x and y would
        // spoil the rectangle.
        if (point.z <= 0.0f) {
            return std::nullopt;
        }
        low = glm::min(low, Vector2(point));
        high = glm::max(high, Vector2(point));
    }
    return Rect{low, high - low};
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
    // The point on the view's -1..1 square, then its place on the near plane in view space.
    const Vector2 size = PixelSizeF();
    const float x = screenPoint.x / size.x * 2.0f - 1.0f;
    const float y = screenPoint.y / size.y * 2.0f - 1.0f;
    const Transform& placed = transform();
    const Quaternion rotation = placed.Rotation();
    if (orthographic) {
        // Orthographic rays are parallel: the screen point moves the origin, not the direction.
        const Vector3 onNear(x * orthographicSize * aspect(), y * orthographicSize, nearClipPlane);
        return {placed.Position() + rotation * onNear, rotation * Vectors::kForward};
    }
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // This point lies at depth 1, so scaling by nearClipPlane lands on the near plane. The
    // direction passed on is not unit length.
    const Vector3 through(x * halfHeight * aspect(), y * halfHeight, 1.0f);
    return {placed.Position() + rotation * (through * nearClipPlane), rotation * through};
}

}  // namespace engine
