/*
 * Attaches components and spreads activation down the hierarchy. SetActive changes only the
 * object's own flag; RefreshActiveInHierarchy combines it with the parent's state, then wakes or
 * sleeps components before descending.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
    scene_.Rename(*this, std::move(name));
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The owner, type index, list entry and registration must all be in place before Wake, because
    // Awake may use the scene or look up components.
    added.gameObject_ = this;
    added.typeIndex_ = ComponentTypeIndex(typeid(added));
    components_.push_back(std::move(component));
    scene_.Register(added);
    if (activeInHierarchy_ && !destroyPending_) {
        added.Wake();
    }
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    // An unchanged state ends the descent here: a child switched off itself stays asleep when its
    // parent wakes.
    if (active == activeInHierarchy_ || !IsAlive()) {
        return;
    }
    activeInHierarchy_ = active;
    // Callbacks may add components or reparent children: index loops and a copy of the children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (active) {
            components_[i]->Wake();
        } else {
            components_[i]->Sleep(true);
        }
    }
    const std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) {
        child->gameObject().RefreshActiveInHierarchy();
    }
}

}  // namespace engine
