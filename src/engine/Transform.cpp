/*
 * Stores only local values and works out world ones by recursing up the parent chain, so moving a
 * parent moves its descendants with nothing to invalidate. World setters convert their argument
 * through the parent and store the local result. SetParent and DetachFromParent keep parent_ and
 * the parent's children_ in step; both are plain pointers that own nothing.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

Vector3 Transform::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

// Solves parent * local = world for local, hence the inverse on the left. Normalising again keeps
// rounding errors from adding up over repeated writes.
void Transform::SetRotation(const Quaternion& rotation) {
    const Quaternion world = glm::normalize(rotation);
    localRotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world;
}

Vector3 Transform::LossyScale() const {
    return parent_ != nullptr ? parent_->LossyScale() * localScale_ : localScale_;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    const Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4(1.0f), localScale_);
    return parent_ != nullptr ? parent_->LocalToWorldMatrix() * local : local;
}

// Scale, then rotation, then position, the same order as LocalToWorldMatrix. With scale 2, no
// rotation and position (5, 0, 0), the local point (1, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    const Vector3 inParent = localPosition_ + localRotation_ * (localScale_ * localPoint);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in the opposite order, the outermost ancestor first: (7, 0, 0) less
// position 5 is 2, and divided by scale 2 gives 1 again.
Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // A zero scale axis has no inverse; the point lies on the collapsed plane, so 0 is as good
    // as any answer and keeps NaN out of the scene.
    auto safeDivide = [](float value, float scale) { return scale != 0.0f ? value / scale : 0.0f; };
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
            safeDivide(unrotated.z, localScale_.z)};
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return true;
    }
    // A cycle would keep the recursive world reads and the loops in Root and IsChildOf from ever
    // ending.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this) ||
                              &parent->gameObject().scene() != &gameObject_.scene())) {
        return false;
    }
    // Read before detaching, because these values are derived through the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent_ != nullptr ? parent_->LossyScale() : Vector3(1.0f);
        // A world scale of 6 under a parent scale of 2 is stored as 3. On an axis where the
        // parent's scale is 0, the world value itself is kept.
        auto safeDivide = [](float value, float scale) { return scale != 0.0f ? value / scale : value; };
        localScale_ = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)};
    }
    gameObject_.RefreshActiveInHierarchy();
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Each part of the path is matched against direct children only. When two children share a name
// and the rest of the path is not under the first, the search goes on with the second.
Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return child;
        }
        if (Transform* found = child->Find(path.substr(slash + 1)); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = parent_; at != nullptr; at = at->parent_) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent_ != nullptr) {
        at = at->parent_;
    }
    return *at;
}

// The remaining siblings keep their order but move down an index. SetParent appends, so a
// reparented child comes last.
void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

}  // namespace engine
