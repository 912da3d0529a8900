#pragma once
// Where a GameObject is: position, rotation and scale relative to its parent (local), and the
// same in the world, derived through the parents on every read. The hierarchy itself (parent,
// children) lives here too, as in the authoring engine; reparenting goes through SetParent.
//
// Rotations are quaternions; the Euler helpers speak degrees in the z-x-y order of Math.h.

#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return gameObject_; }

    // [Local]
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) { localPosition_ = position; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) { localRotation_ = glm::normalize(rotation); }
    Vector3 LocalEulerAngles() const { return QuaternionToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = EulerToQuaternion(degrees); }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) { localScale_ = scale; }

    // [World]
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return QuaternionToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
    // The world scale, ignoring any skew that rotated, non-uniformly scaled parents can cause.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vectors::kForward; }
    Vector3 Right() const { return Rotation() * Vectors::kRight; }
    Vector3 Up() const { return Rotation() * Vectors::kUp; }

    void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const { return Rotation() * localDirection; }
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const {
        return glm::inverse(Rotation()) * worldDirection;
    }

    // [Hierarchy]
    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: to the scene root). With `worldPositionStays`
    // the object keeps its place in the world; otherwise it keeps its local values. Refuses
    // (returns false) to make an object its own ancestor or to join another scene.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // A descendant by name or by path "Child/Grandchild"; inactive objects are found too.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

private:
    friend class Scene;
    void DetachFromParent();

    GameObject& gameObject_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
