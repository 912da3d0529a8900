#pragma once
// The eye of the 3D view: a perspective camera at its GameObject's transform, looking along the
// transform's forward (+z) with its up (+y) toward the top of the screen. The scene's first
// active Camera is the one drawn, and the one touches are cast from.
//
// Screen points are pixels with the origin at the lower-left corner, y up, over a screen of
// `screenSize` pixels (engine/input/ScreenMetrics).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PhysicsTypes.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // World to view space (left-handed: x right, y up, z into the screen).
    Matrix4 ViewMatrix() const;
    // View space to clip space, depth from -1 (near) to 1 (far).
    Matrix4 ProjectionMatrix(float aspect) const;

    // The ray from the camera through a screen point, for ray casts of touches.
    Ray ScreenPointToRay(const Vector2& screenPoint, const Vector2& screenSize) const;
    // Where a world point shows: x, y in screen pixels, z its distance in front of the camera
    // (negative when behind it).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint, const Vector2& screenSize) const;
};

}  // namespace engine
