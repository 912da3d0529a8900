#pragma once
// The engine's math vocabulary. The world is left-handed, as the game was authored: x to the
// right, y up, z forward (away from the near edge of the lot). A camera from above keeps screen
// right along +x and screen up along +z. A rotation of +a degrees about y maps (x, z) to
// (x cos a + z sin a, -x sin a + z cos a): clockwise seen from above. glm's quaternions already
// produce exactly that mapping, so no handedness flip happens anywhere.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Color = glm::vec4;  // r, g, b, a in [0, 1]
using Matrix4 = glm::mat4;

namespace Vectors {
inline constexpr Vector3 kZero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 kOne{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
}  // namespace Vectors

inline const Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// A rotation from Euler angles in degrees, applied z first, then x, then y (the authoring
// tools' order, so a level's "rotation y = 90" means what the designer saw).
Quaternion EulerToQuaternion(const Vector3& eulerDegrees);

// The Euler angles in degrees (each in [0, 360)) of a rotation, in the same z-x-y order.
Vector3 QuaternionToEuler(const Quaternion& rotation);

}  // namespace engine
