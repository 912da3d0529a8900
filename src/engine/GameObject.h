#pragma once
// A thing in the scene: a name, a tag and a layer, an active flag, a Transform (which also holds
// the parent and children) and components. GameObjects are created and owned by their Scene
// (Scene::CreateGameObject) and destroyed through it (Scene::Destroy, at the end of the frame).
//
// Activation follows the authoring engine: an object is active in the hierarchy when it and all
// its parents are active; becoming so wakes its components (Awake the first time, then OnEnable),
// ceasing to be so disables them (OnDisable) and stops their routines.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Tracked.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject : public Tracked {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // True from the Destroy call until the object is gone at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // Constructs a T (a Component) with `args`. On an object active in the hierarchy its Awake
    // and OnEnable run before this returns; Start runs before its first Update. The constructor
    // cannot reach gameObject() yet: set-up that needs the scene belongs in Awake.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (T* match = As<T>(component.get()); match != nullptr && !component->removed_) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> matches;
        for (const auto& component : components_) {
            if (T* match = As<T>(component.get()); match != nullptr && !component->removed_) {
                matches.push_back(match);
            }
        }
        return matches;
    }

    // This object first, then its descendants depth-first; objects inactive in the hierarchy
    // are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>(); own != nullptr) {
            return own;
        }
        for (const Transform* child : transform_.Children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive); found != nullptr) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> matches;
        CollectInChildren(matches, includeInactive);
        return matches;
    }

    // This object first, then its parents upward.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* at = &transform_; at != nullptr; at = at->parent()) {
            if (T* found = at->gameObject().GetComponent<T>(); found != nullptr) {
                return found;
            }
        }
        return nullptr;
    }

    // Every component, in the order they were added. Engine subsystems deliver their callbacks
    // (collisions, pointer events) through this list; iterate by index, a callback may add more.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    GameObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Re-derives activeInHierarchy from the parent and wakes or disables components (and those
    // of the children) whose state changed.
    void RefreshActiveInHierarchy();

    // `component` as a T, or nullptr: what dynamic_cast answers, remembered for each class of
    // component (per thread, since the answers are plain facts about the classes).
    template <class T>
    static T* As(Component* component) {
        thread_local std::vector<signed char> isT;  // by type index: 0 not asked yet, 1 yes, -1 no
        const auto index = static_cast<std::size_t>(component->typeIndex_);
        if (index >= isT.size()) {
            isT.resize(index + 1, 0);
        }
        if (isT[index] == 0) {
            isT[index] = dynamic_cast<T*>(component) != nullptr ? 1 : -1;
        }
        if (isT[index] < 0) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(component);
        } else {
            return dynamic_cast<T*>(component);  // an interface beside Component
        }
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& matches, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            matches.push_back(own);
        }
        for (const Transform* child : transform_.Children()) {
            child->gameObject().CollectInChildren(matches, includeInactive);
        }
    }

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
