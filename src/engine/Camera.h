#pragma once
// A camera: where the view of the world is taken from (its object's position and rotation) and
// how it is projected onto the screen. The renderer draws with ViewMatrix and ProjectionMatrix;
// input turns screen points into rays with ScreenPointToRay; the tutorial places its pointer
// with WorldToScreenPoint.
//
// Screen points are pixels from the lower-left corner, y up. View space is left-handed like the
// world: x right, y up, z forward along the camera's Forward(). A camera turned 90 degrees about
// x looks straight down with its up along world +z, so screen right is world +x and screen up
// is world +z, as the swipe rules expect. Projection matrices map depth to -1..1 (OpenGL).
//
// The pixel size follows the runtime's ScreenMetrics service (the window's drawable size, kept
// current by the host at start, on resize and on a DPI change), so drawing and touches always
// agree on it; without that service it is 540 x 960. SetPixelSize pins a size of the camera's
// own instead, for a camera that draws into a target other than the screen.
// The main camera is found through the scene (Camera::Main), not kept in class-wide state.

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PhysicsTypes.h"
#include "engine/physics/Bounds.h"
#include "engine/ui/Rect.h"

namespace engine {

class Scene;

class Camera : public Component {
public:
    static constexpr int kDefaultPixelWidth = 540;
    static constexpr int kDefaultPixelHeight = 960;
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged "MainCamera" (roots in creation
    // order, each with its children depth-first); nullptr when there is none.
    static Camera* Main(const Scene& scene);

    int pixelWidth() const { return PixelSize().x; }
    int pixelHeight() const { return PixelSize().y; }
    float aspect() const;
    // Pins the size, no longer following the screen. A size that is not positive on both axes
    // is logged and ignored.
    void SetPixelSize(int width, int height);

    // World to view space.
    Matrix4 ViewMatrix() const;
    // View space to clip space.
    Matrix4 ProjectionMatrix() const;

    // x and y in pixels; z is the depth in world units along the camera's forward axis
    // (negative for a point behind the camera, whose x and y then mean nothing).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    // The screen rectangle round a world box as the camera draws it; nothing when part of it is
    // behind the camera.
    std::optional<Rect> WorldBoxToScreenRect(const Bounds& box) const;
    // The ray from the near plane through a screen point, away from the camera.
    Ray ScreenPointToRay(const Vector2& screenPoint) const;

    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;                    // half the height of the view, in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // what the view is cleared to

private:
    glm::ivec2 PixelSize() const;
    Vector2 PixelSizeF() const { return Vector2(PixelSize()); }

    std::optional<glm::ivec2> pinnedSize_;
};

}  // namespace engine
